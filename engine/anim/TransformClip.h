#pragma once
/// A keyframed move of an object and its children: local positions and rotations over time,
/// interpolated linearly between keys (rotations along the shorter arc) and held before the
/// first key and after the last. A door's slide, a figure's step.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tl {

class Transform;
class Log;

struct PositionKey {
    /// Seconds from the start of the clip.
    float time = 0.0f;
    glm::vec3 position{0.0f};
};

struct RotationKey {
    float time = 0.0f;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// A rotation key from Euler degrees (Z, then X, then Y, as Transform reads them).
RotationKey rotationKeyFromEuler(float time, glm::vec3 degrees);

struct ClipTrack {
    /// The animated object: empty for the animator's own object, else a descendant's name or a
    /// '/'-separated path of names, as Transform::find takes it.
    std::string path{};
    /// Local positions; none leaves the position alone.
    std::vector<PositionKey> positions{};
    /// Local rotations; none leaves the rotation alone.
    std::vector<RotationKey> rotations{};
};

class TransformClip {
  public:
    /// std::invalid_argument unless every key time is finite, not negative and later than the
    /// key before it, and the clip has at least one key.
    explicit TransformClip(std::vector<ClipTrack> tracks);

    /// Seconds: the time of the last key.
    float length() const { return m_length; }
    const std::vector<ClipTrack>& tracks() const { return m_tracks; }

    static glm::vec3 sample(const std::vector<PositionKey>& keys, float seconds);
    static glm::quat sample(const std::vector<RotationKey>& keys, float seconds);

    /// Poses the tracks' objects below `root` at `seconds` into the clip. Returns the paths
    /// that name no object (those tracks are skipped).
    std::vector<std::string> apply(Transform& root, float seconds) const;

  private:
    std::vector<ClipTrack> m_tracks;
    float m_length = 0.0f;
};

} // namespace tl
