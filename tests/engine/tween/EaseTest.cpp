/*
 * Checks the easing curves against known points, at their ends and by name. A table of curve,
 * progress and expected value feeds one parameterised test, while the other tests walk the list of
 * all curves, so a curve added to that list is covered by them without further work.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using tl::Ease;

namespace {

// One row of the table: the curve, the progress put in and the value that should come out.
struct EaseCase {
    Ease type;
    float t;
    float expected;
};

std::string caseName(const testing::TestParamInfo<EaseCase>& info) {
    // Several rows share a curve and test names must be unique, so the row's index is added, as in
    // "Linear_0" and "Linear_1".
    return std::string(tl::toString(info.param.type)) + "_" + std::to_string(info.index);
}

class EaseValues : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchesTheStandardFormula) {
    const EaseCase& c = GetParam();
    // For example, InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. The tolerance allows for float
    // rounding.
    EXPECT_NEAR(tl::ease(c.type, c.t), c.expected, 1e-5f) << tl::toString(c.type) << " at " << c.t;
}

// Expected values worked out by hand from Penner's formulas (and the common spring curve).
INSTANTIATE_TEST_SUITE_P(
    KnownPoints, EaseValues,
    testing::Values(
        EaseCase{Ease::Linear, 0.5f, 0.5f}, EaseCase{Ease::Linear, 0.3f, 0.3f},
        EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
        EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
        EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.25f, 0.03125f}, EaseCase{Ease::InOutQuart, 0.5f, 0.5f},
        EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
        EaseCase{Ease::OutExpo, 0.0f, 0.0f}, EaseCase{Ease::OutExpo, 1.0f, 1.0f},
        EaseCase{Ease::InOutExpo, 0.5f, 0.5f}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
        EaseCase{Ease::OutElastic, 0.1f, 1.25f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
        EaseCase{Ease::InOutElastic, 0.5f, 0.5f}, EaseCase{Ease::InOutElastic, 0.25f, 0.0119694f},
        EaseCase{Ease::InOutElastic, 0.8f, 1.0039063f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
        EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::OutBounce, 0.9f, 0.988125f},
        EaseCase{Ease::Spring, 0.25f, 0.6633367f}, EaseCase{Ease::Spring, 0.5f, 1.0510158f},
        EaseCase{Ease::Spring, 0.9f, 1.0042181f}),
    caseName);

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : tl::kAllEases) {
        // Compared exactly, not nearly: a finished tween must land on its target without a
        // remainder.
        EXPECT_EQ(tl::ease(e, 0.0f), 0.0f) << tl::toString(e);
        EXPECT_EQ(tl::ease(e, 1.0f), 1.0f) << tl::toString(e);
        // Progress outside [0, 1] is clamped.
        EXPECT_EQ(tl::ease(e, -0.5f), 0.0f) << tl::toString(e);
        EXPECT_EQ(tl::ease(e, 1.5f), 1.0f) << tl::toString(e);
    }
}

TEST(Ease, SpringOvershootsThenSettlesAtOne) {
    float peak = 0.0f;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, tl::ease(Ease::Spring, i / 100.0f));
    // The table puts the spring at 1.0510158 for 0.5, which is among the 101 samples, so the peak
    // is at least that.
    EXPECT_GT(peak, 1.05f);
    // Shortly before the end the swing has died down to within 0.01 of the target.
    EXPECT_NEAR(tl::ease(Ease::Spring, 0.98f), 1.0f, 0.01f);
}

TEST(Ease, EveryCurveHasAName) {
    // "?" is the text for a curve without a name of its own.
    for (Ease e : tl::kAllEases)
        EXPECT_NE(tl::toString(e), "?");
}

} // namespace
