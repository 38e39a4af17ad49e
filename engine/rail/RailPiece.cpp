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

RailPiece::RailPiece(const RailPiece& other)
    : Behaviour<RailPiece>(other), points(other.points), smooth(other.smooth),
      railColliders(other.railColliders), railWidth(other.railWidth), railDepth(other.railDepth),
      m_links(other.m_links) {}

void RailPiece::connect(RailEnd end, RailPiece& other, RailEnd otherEnd) {
    const auto add = [](std::vector<RailLink>& list, RailPiece& piece, RailEnd at) {
        for (const RailLink& l : list)
            if (l.piece.get() == &piece && l.end == at) return;
        list.push_back(RailLink{Ref<RailPiece>(&piece), at});
    };
    add(m_links[index(end)], other, otherEnd);
    add(other.m_links[index(otherEnd)], *this, end);
}

const CentreLine& RailPiece::line() const {
    if (!m_laid) {
        m_laid = true;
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

RailPiece::Nearest RailPiece::nearestTo(glm::vec3 point) const {
    const CentreLine& l = line();
    Nearest best{0.0f, std::numeric_limits<float>::infinity()};
    const std::vector<glm::vec3>& samples = l.samples();
    const std::vector<float>& along = l.distances();
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        const glm::vec3 a = samples[i], ab = samples[i + 1] - a;
        const float span = glm::dot(ab, ab);
        const float t = span > 0.0f ? std::clamp(glm::dot(point - a, ab) / span, 0.0f, 1.0f) : 0.0f;
        const float gap = glm::length(point - (a + ab * t));
        if (gap < best.gap) best = {along[i] + t * (along[i + 1] - along[i]), gap};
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
    const Ref<Collider>& rail =
        end == RailEnd::Start ? railColliders.front() : railColliders.back();
    return rail && rail->isActiveAndEnabled();
}

void RailPiece::awake() {
    rebuild();
    if (railColliders.empty() && usable()) makeRailColliders();
}

void RailPiece::makeRailColliders() {
    // Made in the piece's own frame, so they sit on the track wherever the piece stands.
    CentreLine local;
    if (!local.build(points, smooth).empty()) return;
    const std::vector<glm::vec3>& s = local.samples();
    const std::vector<float>& along = local.distances();
    std::size_t first = 0;
    while (first + 1 < s.size()) {
        std::size_t last = first + 1;
        while (last + 1 < s.size() && along[last + 1] - along[first] <= kMaxColliderLength &&
               sagOf(s, first, last + 1) <= kMaxColliderSag)
            ++last;
        const glm::vec3 chord = s[last] - s[first];
        const float len = glm::length(chord);
        const glm::vec3 forward = chord / len;
        glm::vec3 up(0.0f, 1.0f, 0.0f);
        if (std::abs(glm::dot(up, forward)) > 0.999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 right = glm::normalize(glm::cross(up, forward));
        up = glm::cross(forward, right);
        GameObject* rail = gameObject().scene().createObject("Rail", &gameObject());
        rail->setLayer(gameObject().layer());
        rail->transform().setLocalPosition((s[first] + s[last]) * 0.5f - up * (railDepth * 0.5f));
        rail->transform().setLocalRotation(glm::quat_cast(glm::mat3(right, up, forward)));
        auto* box = rail->addComponent<BoxCollider>([&](BoxCollider& b) {
            b.size = glm::vec3(railWidth, railDepth, len);
            b.isRail = true;
        });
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
