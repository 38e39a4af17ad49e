/*
 * Steps an exponential approach in closed form, so splitting a time span into more frames gives
 * the same value and the same summed integral.
 */
#include "game/cameras/Glide.h"

#include <cmath>

namespace game {

glm::vec3 glideToward(glm::vec3& value, glm::vec3 target, float rate, float dt) {
    if (dt <= 0.0f) return glm::vec3(0.0f);
    const float closed = 1.0f - std::exp(-rate * dt);
    // Uses the gap before value moves, so it must come first; rate must not be zero.
    const glm::vec3 integral = target * dt - (target - value) * (closed / rate);
    value += (target - value) * closed;
    return integral;
}

float coastRate(float fractionPerSixtieth) {
    // Losing 0.1 per sixtieth gives a rate of about 6.32 per second.
    return -60.0f * std::log(1.0f - fractionPerSixtieth);
}

} // namespace game
