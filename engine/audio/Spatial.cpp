/*
 * Computes a source's four channel gains by adding an unpanned 2D part and a positional part,
 * weighted by the spatial blend. The positional part combines distance fade with a pan taken from
 * the listener's right axis.
 */
#include "engine/audio/Spatial.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tl {

float distanceGain(Rolloff rolloff, float distance, float minDistance, float maxDistance) {
    const float lo = std::max(0.0f, minDistance);
    const float hi = std::max(lo, maxDistance);
    if (distance <= lo) return 1.0f;
    if (rolloff == Rolloff::Linear) {
        if (distance >= hi) return 0.0f;
        // Here lo < distance < hi, so the divisor is positive even when the limits were given
        // equal or reversed.
        return (hi - distance) / (hi - lo);
    }
    return lo / std::min(distance, hi);
}

StereoGains spatialGains(const SpatialSettings& settings, const glm::vec3& sourcePosition,
                         const ListenerPose& listener, float volume) {
    const float blend = std::clamp(settings.spatialBlend, 0.0f, 1.0f);
    StereoGains gains = StereoGains::direct(1.0f - blend);
    if (blend > 0.0f) {
        const glm::vec3 offset = sourcePosition - listener.position;
        const float distance = glm::length(offset);
        // Avoids dividing by a near-zero distance; the clamp absorbs rounding just past ±1.
        const float pan = distance > 1e-6f
                              ? std::clamp(glm::dot(offset / distance, listener.right), -1.0f, 1.0f)
                              : 0.0f;
        // Pan -1, 0 and 1 become 0, π/4 and π/2. Straight ahead at full blend and no fade, each
        // gain is 0.7071 × 0.7071 = 0.5, and a mono clip feeding both columns sums to 1.
        const float theta = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
        const float fade = distanceGain(settings.rolloff, distance, settings.minDistance,
                                        settings.maxDistance) *
                           blend * std::numbers::sqrt2_v<float> * 0.5f; // 0.5: the mono average
        const float left = std::cos(theta) * fade;
        const float right = std::sin(theta) * fade;
        gains = gains + StereoGains{left, left, right, right};
    }
    return gains * volume;
}

} // namespace tl
