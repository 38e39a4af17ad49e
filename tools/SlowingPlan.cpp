#include "tools/SlowingPlan.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {
constexpr float kGravity = 9.81f; // m/s²
} // namespace

SlowingPlan SlowingPlan::forTrain(float unitsPerMetre, float speed, float easeOffSeconds) {
    const float seconds = kLeadSeconds + 0.5f * std::max(0.0f, easeOffSeconds);
    return SlowingPlan{unitsPerMetre, std::max(0.0f, speed) / unitsPerMetre * seconds};
}

float SlowingPlan::speedBefore(float speedThere, float metres, float drop) const {
    const float there = std::max(0.0f, speedThere) / unitsPerMetre;
    float left = std::max(0.0f, metres - leadMetres);
    float v = there;
    // Nearest the point the train is still braking: the brake's steeper line up to kBrakeFrom.
    const float brakeTop = kBrakeFrom / unitsPerMetre;
    if (v < brakeTop) {
        const float braked = std::min(brakeTop, v + kBrakeSlope * left);
        left -= (braked - v) / kBrakeSlope;
        v = braked;
    }
    // Before that it coasts. The drag takes kCoastSlope per metre and a fall adds what it gives
    // in energy: with s the sum of the speeds at both ends, v_now − v_there =
    // kCoastSlope × L − 2 g drop / s, a quadratic in s. A climb is not counted on: the track
    // may crest and fall again on the way.
    const float fall = std::max(0.0f, drop);
    const float b = 2.0f * v + kCoastSlope * left;
    const float disc = b * b - 8.0f * kGravity * fall;
    const float sum = disc > 0.0f ? (b + std::sqrt(disc)) / 2.0f : b / 2.0f;
    return std::max(v, sum - v) * unitsPerMetre;
}

} // namespace tools
