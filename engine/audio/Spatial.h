#pragma once
/// Where a sound seems to come from: distance attenuation and stereo pan relative to the
/// listener, blended with the unpanned 2D mix by a source's spatial blend.
#include <glm/glm.hpp>

#include "engine/audio/Voice.h"

namespace tl {

/// How a spatial source fades with distance d from the listener (metres).
enum class Rolloff {
    /// 1 up to minDistance, then minDistance / d (the inverse law: −6 dB per doubling of
    /// distance), held at minDistance / maxDistance beyond maxDistance.
    Logarithmic,
    /// 1 up to minDistance, falling in a straight line to 0 at maxDistance and beyond.
    Linear,
};

/// The gain, 0..1, of a spatial source `distance` metres from the listener. A maxDistance
/// below minDistance counts as minDistance.
float distanceGain(Rolloff rolloff, float distance, float minDistance, float maxDistance);

/// Where the listener is and which way its right hand points (unit length).
struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
};

struct SpatialSettings {
    float spatialBlend = 0.0f;  ///< 0 plain 2D (unpanned, no distance fade) .. 1 fully positional
    float minDistance = 1.0f;   ///< metres
    float maxDistance = 500.0f; ///< metres
    Rolloff rolloff = Rolloff::Logarithmic;
};

/// The gains of a source at `sourcePosition` with `volume`, heard by `listener`.
/// The 2D part plays the clip's channels straight through. The positional part takes the
/// clip's channels averaged to mono, attenuated by distance and panned with constant power by
/// the direction's component along the listener's right axis: left √2·cos θ, right √2·sin θ,
/// θ = (pan + 1)·π/4, so a source straight ahead gets 1 in each ear, like a 2D one, and every
/// direction carries the same total power. A source at the listener's own position is centred.
StereoGains spatialGains(const SpatialSettings& settings, const glm::vec3& sourcePosition,
                         const ListenerPose& listener, float volume);

} // namespace tl
