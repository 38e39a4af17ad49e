#pragma once
/// The centre line of a rail piece: a dense polyline with its arc length, so that a position
/// and a direction can be read at any distance along it.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

class CentreLine {
  public:
    /// Spacing of the samples taken along a smooth curve (metres).
    static constexpr float kSampleSpacing = 0.5f;

    /// Through `points`: straight segments, or with `smooth` a curve through every point
    /// (centripetal Catmull-Rom, so it neither loops nor overshoots). Repeated points are
    /// dropped. Returns why the points make no line (fewer than two distinct finite points), or
    /// an empty string; on failure the line is left empty.
    std::string build(const std::vector<glm::vec3>& points, bool smooth);
    /// Through samples already dense enough (no resampling); with `smooth` the direction turns
    /// gradually between segments as on a smooth curve, else it is each segment's own.
    std::string buildFromSamples(const std::vector<glm::vec3>& samples, bool smooth);

    bool empty() const { return m_samples.size() < 2; }
    /// Metres.
    float length() const { return m_lengths.empty() ? 0.0f : m_lengths.back(); }
    /// The point `distance` metres from the start, clamped to the line.
    glm::vec3 positionAt(float distance) const;
    /// The unit direction of travel towards the end at that distance, turning smoothly from
    /// one segment to the next.
    glm::vec3 tangentAt(float distance) const;
    const std::vector<glm::vec3>& samples() const { return m_samples; }
    /// Distance from the start of each sample.
    const std::vector<float>& distances() const { return m_lengths; }

  private:
    /// The segment holding `distance` and how far along it (0..1).
    std::size_t segmentAt(float distance, float& fraction) const;

    std::vector<glm::vec3> m_samples;
    std::vector<float> m_lengths;
    std::vector<glm::vec3> m_tangents; // at the samples
    bool m_smooth = false;
};

} // namespace tl
