#pragma once
/// A value that glides toward a target, or coasts to rest, at an exponential rate, stepped by
/// whole frames but exactly as it would move continuously. A camera turned by the value's
/// integral over each frame therefore turns as far for the same drag at 10 frames a second as
/// at 60.
#include <glm/vec3.hpp>

namespace game {

/// Moves `value` toward `target` for `dt` seconds, closing (1 - e^(-rate·t)) of the gap;
/// returns the integral of the value over those seconds.
glm::vec3 glideToward(glm::vec3& value, glm::vec3 target, float rate, float dt);
/// The rate at which a value that loses `fractionPerSixtieth` of itself every 1/60 s decays.
float coastRate(float fractionPerSixtieth);

} // namespace game
