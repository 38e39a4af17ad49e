#pragma once
/// RailPiece: one piece of the track network. Its centre line runs at rail-head height (where
/// wheels touch) from its Start end to its Finish end; each end can be joined to ends of other
/// pieces. A train leaving a piece through an end goes on along the first piece joined there
/// that is open at the joined end; with none open it runs off the track.
///
/// A piece is open at an end while its object is active and its rail collider at that end is
/// enabled. So switching rail colliders on and off (junctions, track switches) chooses the
/// route. Rail colliders are thin boxes just under the centre line, marked isRail: rail-bound
/// trains pass through them, derailed parts rest on them.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/rail/CentreLine.h"
#include "engine/scene/Component.h"

namespace tl {

class Collider;
class RailPiece;

enum class RailEnd { Start, Finish };

/// An end of another piece that an end of this one joins.
struct RailLink {
    Ref<RailPiece> piece;
    RailEnd end = RailEnd::Start;
};

class RailPiece : public Behaviour<RailPiece> {
  public:
    /// Centre-line points in this object's local frame (metres), from Start to Finish. The
    /// line is laid in the world when first needed (or on rebuild()), so placing the piece's
    /// object after that does not move the track.
    std::vector<glm::vec3> points;
    /// A smooth curve through the points instead of straight segments.
    bool smooth = false;
    /// The rail colliders, from the Start end to the Finish end. Left empty, the piece makes its
    /// own when it wakes: thin boxes on child objects named "Rail", each at most 20 m long and
    /// within 5 cm of the curve.
    std::vector<Ref<Collider>> railColliders;
    /// Size across and depth of the rail colliders the piece makes (metres).
    float railWidth = 1.5f;
    float railDepth = 0.2f;

    RailPiece() = default;
    RailPiece(const RailPiece& other);

    /// Joins an end of this piece to an end of `other`, both ways. At an end with several
    /// joins, the earlier ones are tried first.
    void connect(RailEnd end, RailPiece& other, RailEnd otherEnd);
    const std::vector<RailLink>& links(RailEnd end) const { return m_links[index(end)]; }
    bool isOpenAt(RailEnd end) const;

    /// The centre line is usable (at least two distinct points). Errors are logged once.
    bool usable() const;
    /// Metres.
    float length() const;
    /// World position `distance` metres from the Start end (clamped to the piece).
    glm::vec3 positionAt(float distance) const;
    /// World unit direction towards the Finish end at that distance.
    glm::vec3 tangentAt(float distance) const;
    float distanceOf(RailEnd end) const { return end == RailEnd::Start ? 0.0f : length(); }
    /// The nearest point of the centre line to `point`: metres from the Start end, and how far
    /// `point` lies from it (metres). A piece without a usable line gives {0, infinity}.
    struct Nearest {
        float distance = 0.0f;
        float gap = 0.0f;
    };
    Nearest nearestTo(glm::vec3 point) const;

    /// Lays the centre line in the world again from `points` and the object's placement.
    void rebuild();

    /// Makes the rail colliders now, when `railColliders` is empty and the line usable: a
    /// scene's builder that wants them before anything wakes (to put some to sleep) calls it
    /// once the piece's points are final.
    void makeRailColliders();

    void awake() override;
    void remapReferences(const CloneMap& map) override;

  private:
    static std::size_t index(RailEnd end) { return end == RailEnd::Start ? 0 : 1; }
    const CentreLine& line() const;

    struct Box {
        glm::vec3 min, max;
    };
    /// Boxes around runs of kSegmentsPerBox segments of the laid line, for nearestTo().
    const std::vector<Box>& segmentBoxes() const;
    static constexpr std::size_t kSegmentsPerBox = 32;

    mutable CentreLine m_line;
    mutable std::vector<Box> m_boxes; // emptied whenever the line is laid again
    mutable bool m_laid = false;
    mutable bool m_reported = false;
    std::array<std::vector<RailLink>, 2> m_links;
};

} // namespace tl
