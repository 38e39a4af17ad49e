#pragma once
/// Ease curves: map a tween's linear progress t in [0, 1] to its eased progress. Robert Penner's
/// formulas (in the forms of easings.net); Spring is the common tweening-library spring curve
/// that overshoots and settles at 1. Every curve gives exactly 0 at t = 0 and 1 at t = 1; t is
/// clamped to [0, 1]. Elastic, back and spring curves leave [0, 1] in between.
#include <array>
#include <string_view>

namespace tl {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Spring,
};
using EaseType = Ease;

inline constexpr std::array kAllEases = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic,
    Ease::InQuart,   Ease::OutQuart,  Ease::InOutQuart, Ease::InExpo,       Ease::OutExpo,
    Ease::InOutExpo, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBack,
    Ease::OutBack,   Ease::InOutBack, Ease::InBounce,   Ease::OutBounce,    Ease::InOutBounce,
    Ease::Spring,
};

/// The eased progress at linear progress t.
float ease(Ease type, float t);
/// "OutExpo", "InOutSine", ...
std::string_view toString(Ease type);

} // namespace tl
