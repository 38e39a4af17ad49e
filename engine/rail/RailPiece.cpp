/*
 * Lays a piece's local points as a line in the world on first use, answers distance and
 * nearest-point queries from it, and gives the piece its colliders and joins. Queries go through
 * line(), which lays the line while m_laid is false and empties m_boxes; segmentBoxes() fills
 * those again when nearestTo() asks. These caches are mutable, so even a const query may lay the
 * line, at the placement the object has then. awake() lays it afresh before making colliders.
 */
#include "engine/rail/RailPiece.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"

namespace tl {

namespace {
constexpr float kMaxColliderLength = 20.0f;
constexpr float kMaxColliderSag = 0.05f;

// The greatest distance from the chord's line of the samples strictly between first and last; 0
// for neighbours. Where both ends coincide the chord has no direction, so the plain distance from
// that point is used.
float sagOf(const std::vector<glm::vec3>& samples, std::size_t first, std::size_t last) {
    const glm::vec3 a = samples[first];
    const glm::vec3 chord = samples[last] - a;
    const float len = glm::length(chord);
    float worst = 0.0f;
    for (std::size_t i = first + 1; i < last; ++i) {
        const glm::vec3 d = samples[i] - a;
        const glm::vec3 off = len > 0.0f ? d - chord * (glm::dot(d, chord) / (len * len)) : d;
        worst = std::max(worst, glm::length(off));
    }
    return worst;
}
} // namespace

// The laid line, its boxes and the reported flag are left out, so a copy lays its own line where
// it stands. Links and colliders still name the source's until remapReferences() runs.
RailPiece::RailPiece(const RailPiece& other)
    : Behaviour<RailPiece>(other), points(other.points), smooth(other.smooth),
      railColliders(other.railColliders), railWidth(other.railWidth), railDepth(other.railDepth),
      m_links(other.m_links) {}

void RailPiece::connect(RailEnd end, RailPiece& other, RailEnd otherEnd) {
    const auto add = [](std::vector<RailLink>& list, RailPiece& piece, RailEnd at) {
        // A join made twice is kept once, so calling connect() from both sides still leaves one
        // link on each.
        for (const RailLink& l : list)
            if (l.piece.get() == &piece && l.end == at) return;
        list.push_back(RailLink{Ref<RailPiece>(&piece), at});
    };
    add(m_links[index(end)], other, otherEnd);
    add(other.m_links[index(otherEnd)], *this, end);
}

const CentreLine& RailPiece::line() const {
    if (!m_laid) {
        // Set before the attempt, so unusable points are not tried again at every query; rebuild()
        // clears it.
        m_laid = true;
        m_boxes.clear();
        const Transform& t = transform();
        CentreLine shape;
        std::string error = shape.build(points, smooth);
        if (error.empty()) {
            std::vector<glm::vec3> world;
            world.reserve(shape.samples().size());
            for (const glm::vec3& p : shape.samples())
                world.push_back(t.transformPoint(p));
            error = m_line.buildFromSamples(world, smooth);
        }
        if (!error.empty() && !m_reported) {
            m_reported = true;
            engine().log().error("RailPiece '" + gameObject().name() + "': " + error +
                                 "; no train can use it");
        }
    }
    return m_line;
}

namespace {

// The nearest point of segment i of the line to `point`.
RailPiece::Nearest nearestOnSegment(const std::vector<glm::vec3>& samples,
                                    const std::vector<float>& along, std::size_t i,
                                    glm::vec3 point) {
    const glm::vec3 a = samples[i], ab = samples[i + 1] - a;
    const float span = glm::dot(ab, ab);
    // The projection is held to the segment: from (0,0,0) to (4,0,0), the point (7,0,4) gives
    // 28/16 = 1.75, cut to 1, so the gap is 5, measured from the far end.
    const float t = span > 0.0f ? std::clamp(glm::dot(point - a, ab) / span, 0.0f, 1.0f) : 0.0f;
    return {along[i] + t * (along[i + 1] - along[i]), glm::length(point - (a + ab * t))};
}

float distanceToBox(glm::vec3 min, glm::vec3 max, glm::vec3 point) {
    return glm::length(glm::max(glm::max(min - point, point - max), glm::vec3(0.0f)));
}

} // namespace

const std::vector<RailPiece::Box>& RailPiece::segmentBoxes() const {
    // Called first, since laying the line may empty m_boxes; testing them earlier could return
    // boxes of the old line.
    const std::vector<glm::vec3>& samples = line().samples();
    if (!m_boxes.empty()) return m_boxes;
    for (std::size_t first = 0; first + 1 < samples.size(); first += kSegmentsPerBox) {
        // Neighbouring boxes share a sample: 70 samples, so 69 segments, give boxes over segments
        // 0-31, 32-63 and 64-68. nearestTo() counts on box b starting at segment b *
        // kSegmentsPerBox.
        const std::size_t last = std::min(first + kSegmentsPerBox, samples.size() - 1);
        Box box{samples[first], samples[first]};
        for (std::size_t i = first + 1; i <= last; ++i) {
            box.min = glm::min(box.min, samples[i]);
            box.max = glm::max(box.max, samples[i]);
        }
        m_boxes.push_back(box);
    }
    return m_boxes;
}

RailPiece::Nearest RailPiece::nearestTo(glm::vec3 point) const {
    const CentreLine& l = line();
    Nearest best{0.0f, std::numeric_limits<float>::infinity()};
    const std::vector<glm::vec3>& samples = l.samples();
    const std::vector<float>& along = l.distances();
    if (samples.size() < 2) return best;
    // Boxes of segments bound the search: the box nearest the point gives a gap no answer
    // exceeds, and only boxes within it are searched, in the line's order, so the answer is
    // the one a walk over every segment gives (ties to the earlier segment).
    const std::vector<Box>& boxes = segmentBoxes();
    std::size_t closest = 0;
    float closestBox = std::numeric_limits<float>::infinity();
    for (std::size_t b = 0; b < boxes.size(); ++b)
        if (const float d = distanceToBox(boxes[b].min, boxes[b].max, point); d < closestBox) {
            closestBox = d;
            closest = b;
        }
    float bound = std::numeric_limits<float>::infinity();
    for (std::size_t i = closest * kSegmentsPerBox;
         i < std::min((closest + 1) * kSegmentsPerBox, samples.size() - 1); ++i)
        bound = std::min(bound, nearestOnSegment(samples, along, i, point).gap);
    bound += 1e-3f; // rounding in the gaps
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        // No segment lies nearer than its box: with a bound of 2 m a box 3 m away is skipped, with
        // 5 m it is searched.
        if (distanceToBox(boxes[b].min, boxes[b].max, point) > bound) continue;
        for (std::size_t i = b * kSegmentsPerBox;
             i < std::min((b + 1) * kSegmentsPerBox, samples.size() - 1); ++i)
            if (const Nearest n = nearestOnSegment(samples, along, i, point); n.gap < best.gap)
                best = n;
    }
    return best;
}

bool RailPiece::usable() const {
    return !line().empty();
}
float RailPiece::length() const {
    return line().length();
}
glm::vec3 RailPiece::positionAt(float distance) const {
    return line().positionAt(distance);
}
glm::vec3 RailPiece::tangentAt(float distance) const {
    return line().tangentAt(distance);
}

void RailPiece::rebuild() {
    m_laid = false;
    line();
}

bool RailPiece::isOpenAt(RailEnd end) const {
    if (!gameObject().activeInHierarchy() || !usable() || railColliders.empty()) return false;
    // With a single collider, front and back are the same one, so disabling it closes both ends.
    const Ref<Collider>& rail =
        end == RailEnd::Start ? railColliders.front() : railColliders.back();
    return rail && rail->isActiveAndEnabled();
}

void RailPiece::awake() {
    rebuild();
    if (railColliders.empty() && usable()) makeRailColliders();
}

void RailPiece::makeRailColliders() {
    if (!railColliders.empty()) return;
    // Made in the piece's own frame, so they sit on the track wherever the piece stands.
    CentreLine local;
    if (!local.build(points, smooth).empty()) return;
    const std::vector<glm::vec3>& s = local.samples();
    const std::vector<float>& along = local.distances();
    std::size_t first = 0;
    while (first + 1 < s.size()) {
        std::size_t last = first + 1;
        // The run already holds one segment, so the outer loop moves on whatever the limits say.
        // On a curve of 100 m radius the 5 cm sag is reached at a chord of about 6.3 m, well
        // before the 20 m limit.
        while (last + 1 < s.size() && along[last + 1] - along[first] <= kMaxColliderLength &&
               sagOf(s, first, last + 1) <= kMaxColliderSag)
            ++last;
        const glm::vec3 chord = s[last] - s[first];
        const float len = glm::length(chord);
        const glm::vec3 forward = chord / len;
        glm::vec3 up(0.0f, 1.0f, 0.0f);
        // Within about 2.6 degrees of vertical the cross product with the y axis nears zero, so
        // another axis stands in.
        if (std::abs(glm::dot(up, forward)) > 0.999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 right = glm::normalize(glm::cross(up, forward));
        up = glm::cross(forward, right);
        GameObject* rail = gameObject().scene().createObject("Rail", &gameObject());
        rail->setLayer(gameObject().layer());
        // Lowered by half the depth along its own up, so the top face lies on the chord: 0.1 m for
        // a depth of 0.2.
        rail->transform().setLocalPosition((s[first] + s[last]) * 0.5f - up * (railDepth * 0.5f));
        rail->transform().setLocalRotation(glm::quat_cast(glm::mat3(right, up, forward)));
        auto* box = rail->addComponent<BoxCollider>([&](BoxCollider& b) {
            b.size = glm::vec3(railWidth, railDepth, len);
            b.isRail = true;
        });
        // Appended from Start to Finish, the order isOpenAt() relies on for front and back.
        railColliders.emplace_back(box);
        first = last;
    }
}

void RailPiece::remapReferences(const CloneMap& map) {
    for (auto& list : m_links)
        for (RailLink& link : list)
            map.remap(link.piece);
    for (Ref<Collider>& c : railColliders)
        map.remap(c);
}

} // namespace tl
