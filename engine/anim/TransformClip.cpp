/*
 * Checks keyframed tracks once at construction and samples them at any later time. Sampling finds
 * the key before the moment and the fraction towards the next, then blends the two. Applying a
 * clip resolves each track's path below a root and writes the sampled local values to the object
 * found.
 */
#include "engine/anim/TransformClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/Transform.h"

namespace tl {

namespace {

// Rising times are what the binary search in locate() relies on, and they keep its divisor above
// zero.
template <class Key>
void checkKeys(const std::vector<Key>& keys, const std::string& path, const char* what) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float t = keys[i].time;
        if (!std::isfinite(t) || t < 0.0f || (i > 0 && t <= keys[i - 1].time))
            throw std::invalid_argument(
                "TransformClip: the " + std::string(what) + " keys of track \"" + path +
                "\" need finite times from 0 on, each later than the one before");
    }
}

/// The key before `seconds` and the fraction of the way to the next one.
template <class Key>
std::pair<std::size_t, float> locate(const std::vector<Key>& keys, float seconds) {
    // Needs at least one key, which apply() ensures by skipping empty lists. Times before the
    // first key hold it.
    if (seconds <= keys.front().time) return {0, 0.0f};
    // Fraction 0 on the last key tells the samplers not to look for a key after it.
    if (seconds >= keys.back().time) return {keys.size() - 1, 0.0f};
    auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                 [](float s, const Key& k) { return s < k.time; });
    // With keys at 0, 1 and 3, second 2 finds the key at 3 as the next one, so the result is index
    // 1 and (2 - 1) / (3 - 1) = 0.5.
    const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
    return {i, (seconds - keys[i].time) / (keys[i + 1].time - keys[i].time)};
}

} // namespace

RotationKey rotationKeyFromEuler(float time, glm::vec3 degrees) {
    return RotationKey{time, Transform::quatFromEuler(degrees)};
}

TransformClip::TransformClip(std::vector<ClipTrack> tracks) : m_tracks(std::move(tracks)) {
    bool anyKey = false;
    for (const ClipTrack& t : m_tracks) {
        checkKeys(t.positions, t.path, "position");
        checkKeys(t.rotations, t.path, "rotation");
        // Keys are already known to rise, so the last one is the latest of its list. The clip
        // lasts as long as its longest list.
        if (!t.positions.empty()) m_length = std::max(m_length, t.positions.back().time);
        if (!t.rotations.empty()) m_length = std::max(m_length, t.rotations.back().time);
        anyKey = anyKey || !t.positions.empty() || !t.rotations.empty();
    }
    if (!anyKey) throw std::invalid_argument("TransformClip: a clip needs at least one key");
}

glm::vec3 TransformClip::sample(const std::vector<PositionKey>& keys, float seconds) {
    const auto [i, f] = locate(keys, seconds);
    // Must return before keys[i + 1] is read, since on the last key there is no such element.
    if (f == 0.0f) return keys[i].position;
    return keys[i].position + (keys[i + 1].position - keys[i].position) * f;
}

glm::quat TransformClip::sample(const std::vector<RotationKey>& keys, float seconds) {
    const auto [i, f] = locate(keys, seconds);
    if (f == 0.0f) return keys[i].rotation;
    glm::quat to = keys[i + 1].rotation;
    if (glm::dot(keys[i].rotation, to) < 0.0f) to = -to; // the shorter way round
    return glm::normalize(glm::slerp(keys[i].rotation, to, f));
}

// Looks paths up again on each call, so objects added or renamed since the last one are taken into
// account. A missing object does not stop the remaining tracks.
std::vector<std::string> TransformClip::apply(Transform& root, float seconds) const {
    std::vector<std::string> missing;
    for (const ClipTrack& track : m_tracks) {
        Transform* target = track.path.empty() ? &root : root.find(track.path);
        if (!target) {
            missing.push_back(track.path);
            continue;
        }
        if (!track.positions.empty()) target->setLocalPosition(sample(track.positions, seconds));
        if (!track.rotations.empty()) target->setLocalRotation(sample(track.rotations, seconds));
    }
    return missing;
}

} // namespace tl
