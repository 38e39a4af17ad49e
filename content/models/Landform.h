#pragma once
/// The shape of the land around a line: flat ground under and beside the track, rising into
/// hills away from it. Every model that stands on the ground (terrain, trees, houses, roads)
/// asks the same Landform, so nothing floats or sinks.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace content::models {

/// What sets one country's land apart from another's.
struct LandShape {
    float hills = 1.0f; ///< height of the hills × the usual (0: flat country)
    /// The side a sea lies on, −1 left, +1 right of the line in its direction; 0: no sea.
    int seaSide = 0;
};

class Landform {
  public:
    /// The track's ground lies this far below the rail head (metres).
    static constexpr float kGroundBelowRail = 0.9f;
    /// Metres either side of the line kept flat, and where the hills reach their full height.
    static constexpr float kFlatWidth = 22.0f;
    static constexpr float kHillsFrom = 95.0f;

    /// Metres beyond the flat bed where a sea's shore has fallen to the water.
    static constexpr float kShoreFrom = 45.0f;
    static constexpr float kShoreTo = 150.0f;

    /// `centreLine`: the track's rail-head centre line (world metres, ≥ 2 points); `seed` picks
    /// the hills, so a level looks the same on every run. `beds`: further lines (rail-head
    /// height, ≥ 2 points each) that get a flat bed of their own, as the main line's, where
    /// they run out into the hills: tracks that cross the line, runs of scenery trains.
    Landform(const std::vector<glm::vec3>& centreLine, std::uint32_t seed, LandShape shape = {},
             const std::vector<std::vector<glm::vec3>>& beds = {});

    /// Metres from (x, z) to the nearest of the line and the beds, measured level.
    float distanceToLine(float x, float z) const;
    /// The ground's height at (x, z), world metres.
    float heightAt(float x, float z) const;
    /// Both at once, for callers that need the two (one search of the line).
    struct Sample {
        float height;
        float distance;
    };
    Sample sample(float x, float z) const;
    /// The water's height (world metres) when the land has a sea: below the whole line.
    float seaLevel() const { return m_seaLevel; }
    bool hasSea() const { return m_shape.seaSide != 0; }
    /// The line's points every few metres (for placing things along it).
    const std::vector<glm::vec3>& line() const { return m_line; }
    /// The unit level direction of the line at point `index`.
    glm::vec3 directionAt(std::size_t index) const;

  private:
    struct Nearest {
        float distance;
        float railHeight;
        int side; ///< −1 left of the line, +1 right
    };
    Nearest nearest(float x, float z) const;
    Sample lineSample(float x, float z) const;
    float hills(float x, float z) const;
    glm::ivec2 cellOf(float x, float z) const;
    struct CoarsePoint {
        float distance = std::numeric_limits<float>::max();
        std::uint32_t index = 0;
    };
    /// The coarse point nearest to p (the first of equals), when one is closer than `within`;
    /// else a distance of at least `within`.
    CoarsePoint nearestCoarse(glm::vec2 p, float within) const;

    std::vector<glm::vec3> m_line;
    std::vector<glm::vec3> m_coarse;
    struct BedSegment {
        glm::vec3 a, b;
    };
    struct Bed {
        std::vector<BedSegment> segments;
        glm::vec2 lo, hi; // its extent, widened by the reach of its flat
    };
    std::vector<Bed> m_beds;
    glm::vec2 m_origin{0.0f};
    glm::ivec2 m_cells{1};
    std::vector<std::vector<std::uint32_t>> m_grid; // segment starts per cell
    // The coarse points by cells of their own, for the far field.
    glm::vec2 m_farOrigin{0.0f};
    glm::ivec2 m_farCells{1};
    std::vector<std::vector<std::uint32_t>> m_farGrid;
    float m_phase[6]{};
    LandShape m_shape;
    float m_seaLevel = 0.0f;
};

/// The seed of a level's land and scenery: the same level looks the same on every run.
inline std::uint32_t landSeed(int level) {
    return static_cast<std::uint32_t>(level * 7919 + 101);
}

/// `points` with extra points inserted so no two are more than `step` metres apart.
std::vector<glm::vec3> resample(const std::vector<glm::vec3>& points, float step);

} // namespace content::models
