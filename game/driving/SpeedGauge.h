#pragma once
/// What the two speed gauges share: the read-out rule and the needle's motion.
#include <string>

#include <glm/gtc/quaternion.hpp>

namespace tl {
class Time;
}

namespace game {

/// The digital read-out of a gauge: the speed truncated, or the top speed once within one
/// display unit of it.
std::string speedReadout(float curSpeed, float maxSpeed);
/// The fraction a needle or lever moves toward its target this frame: smoothed frame time ×
/// factor × 60 / time scale, saturating at 1 (and 1 while the game stands still).
float leverFraction(const tl::Time& time, float factor);

} // namespace game
