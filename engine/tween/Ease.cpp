/*
 * Turns linear progress into eased progress with one closed formula per curve. ease() settles both
 * ends first, so the formulas run only for t strictly between 0 and 1. Apart from InOutSine, the
 * in-out curves are two half-height pieces that meet at t = 0.5, and the bounce curves all come
 * from outBounce() by mirroring and halving. Nothing is kept between calls. toString() is a
 * separate name table over the same enum.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace tl {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f; // Penner's overshoot: about 10%
// InOutBack draws each half at half height, so its constant is larger: about 2.59 makes a half dip
// by 20%, which halves to the same 10% as kBack.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;      // period 0.3
constexpr float kElasticInOut = 2.0f * kPi / 4.5f; // period 0.45

// Four parabolas of equal curvature. Each branch measures t from the bottom of its own arc and
// adds that arc's height. Since n = d * d, the first arc reaches exactly 1 at t = 1 / d, and the
// later arcs meet at 1 as well.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // For t = 0.5 this gives -0.045, and the result is 7.5625 * 0.0021 + 0.75 = 0.766.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

// The first test is a negated comparison so that a NaN t gives 0 too, instead of failing both
// range tests and reaching the formulas.
float ease(Ease type, float t) {
    // The ends are exact for every curve; several formulas are only close to them there.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (type) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        // The second half is the first one turned by half a circle: t = 0.75 gives 1 - 0.5 * 0.5 /
        // 2 = 0.875, and t = 0.25 gives 0.125.
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
    case Ease::InExpo:
        // Near t = 0 this tends to 2^-10, about 0.001, not to 0; the early return supplies the
        // exact start.
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InElastic:
        // The power is the envelope and the sine the swing. Towards t = 1 the angle tends to -0.75
        // * kElastic = -pi / 2, so the curve lands on 1.
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                            std::sin((20.0f * t - 11.125f) * kElasticInOut)) /
                              2.0f
                        : std::pow(2.0f, -20.0f * t + 10.0f) *
                                  std::sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f +
                              1.0f;
    case Ease::InBack:
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
        return 1.0f + (kBack + 1.0f) * std::pow(t - 1.0f, 3.0f) + kBack * std::pow(t - 1.0f, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f
                   ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) /
                         2.0f
                   : (std::pow(2.0f * t - 2.0f, 2.0f) *
                          ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                      2.0f) /
                         2.0f;
    case Ease::InBounce:
        // OutBounce run backwards and upside down: t = 0.5 gives 1 - 0.766 = 0.234.
        return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::Spring:
        // A damped sine whose frequency rises, on top of a line that starts 2.2x steep.
        return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
               (1.0f + 1.2f * (1.0f - t));
    }
    // Reached only by a value that is none of the enumerators, which then eases linearly.
    return t;
}

// The views point at string literals, so they stay valid for the whole run. A value outside the
// enum gives "?".
std::string_view toString(Ease type) {
    switch (type) {
    case Ease::Linear:
        return "Linear";
    case Ease::InSine:
        return "InSine";
    case Ease::OutSine:
        return "OutSine";
    case Ease::InOutSine:
        return "InOutSine";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::InCubic:
        return "InCubic";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::InOutCubic:
        return "InOutCubic";
    case Ease::InQuart:
        return "InQuart";
    case Ease::OutQuart:
        return "OutQuart";
    case Ease::InOutQuart:
        return "InOutQuart";
    case Ease::InExpo:
        return "InExpo";
    case Ease::OutExpo:
        return "OutExpo";
    case Ease::InOutExpo:
        return "InOutExpo";
    case Ease::InElastic:
        return "InElastic";
    case Ease::OutElastic:
        return "OutElastic";
    case Ease::InOutElastic:
        return "InOutElastic";
    case Ease::InBack:
        return "InBack";
    case Ease::OutBack:
        return "OutBack";
    case Ease::InOutBack:
        return "InOutBack";
    case Ease::InBounce:
        return "InBounce";
    case Ease::OutBounce:
        return "OutBounce";
    case Ease::InOutBounce:
        return "InOutBounce";
    case Ease::Spring:
        return "Spring";
    }
    return "?";
}

} // namespace tl
