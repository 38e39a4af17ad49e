/*
 * Holds the read-out and easing rules that both speed gauges apply on each update.
 */
#include "game/driving/SpeedGauge.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/core/Format.h"

namespace game {

std::string speedReadout(float curSpeed, float maxSpeed) {
    // With a top speed of 120, 118.9 reads 118 and 119.2 reads 120.
    return str(static_cast<int>(curSpeed < maxSpeed - 1.0f ? curSpeed : maxSpeed));
}

float leverFraction(const tl::Time& time, float factor) {
    const float scale = time.timeScale();
    return scale > 0.0f ? std::min(1.0f, time.smoothDeltaTime() * factor * 60.0f / scale) : 1.0f;
}

} // namespace game
