// The autopilot's slowing plan: coasting from speed on the shut throttle's drag, the brake only
// from the speed where it is gentle, and the track's fall on the way.
#include <gtest/gtest.h>

#include "tools/SlowingPlan.h"

namespace {

using tools::SlowingPlan;

TEST(SlowingPlan, CoastsFromSpeedAndBrakesOnlyWhereTheBrakeIsGentle) {
    const SlowingPlan plan{4.5f};
    const float brakeTop = SlowingPlan::kBrakeFrom / 4.5f;               // m/s
    const float brakeRun = (brakeTop - 0.0f) / SlowingPlan::kBrakeSlope; // metres braking
    struct Case {
        float there, metres, expected; // display units, metres, display units
    };
    const Case cases[] = {
        {20.0f, 0.0f, 20.0f},                                    // already there
        {20.0f, -5.0f, 20.0f},                                   // past it
        {0.0f, brakeRun / 2.0f, SlowingPlan::kBrakeFrom / 2.0f}, // the brake's line
        {0.0f, brakeRun, SlowingPlan::kBrakeFrom},               // where the brake begins
        // From there on it coasts: the shut throttle's slope per metre.
        {0.0f, brakeRun + 100.0f, (brakeTop + 100.0f * SlowingPlan::kCoastSlope) * 4.5f},
        {50.0f, 100.0f, (50.0f / 4.5f + 100.0f * SlowingPlan::kCoastSlope) * 4.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(plan.speedBefore(c.there, c.metres), c.expected, 0.01f)
            << c.there << " within " << c.metres << " m";
}

TEST(SlowingPlan, FallingTrackAsksForLessAndAClimbIsNotCountedOn) {
    const SlowingPlan plan{5.0f};
    const float level = plan.speedBefore(40.0f, 300.0f);
    EXPECT_LT(plan.speedBefore(40.0f, 300.0f, 3.0f), level);
    EXPECT_FLOAT_EQ(plan.speedBefore(40.0f, 300.0f, -3.0f), level);
    // The energy the fall gives is taken off: v² at the far end = v² now + 2 g drop − drag.
    const float there = 40.0f / 5.0f, now = plan.speedBefore(40.0f, 300.0f, 3.0f) / 5.0f;
    const float drag = 300.0f * SlowingPlan::kCoastSlope * (now + there);
    EXPECT_NEAR(there * there, now * now + 2.0f * 9.81f * 3.0f - drag, 0.05f);
    // So steep that coasting gains speed all the way: it must already be down to it.
    EXPECT_FLOAT_EQ(plan.speedBefore(40.0f, 100.0f, 40.0f), 40.0f);
}

TEST(SlowingPlan, TheLeadIsRunBeforeTheTrainSlows) {
    // At 20 m/s with a throttle that takes 4 s to close: 1 s + half of 4 s of running.
    const SlowingPlan plan = SlowingPlan::forTrain(5.0f, 100.0f, 4.0f);
    EXPECT_FLOAT_EQ(plan.leadMetres, 60.0f);
    EXPECT_FLOAT_EQ(plan.speedBefore(30.0f, 60.0f), 30.0f);
    EXPECT_FLOAT_EQ(plan.speedBefore(30.0f, 160.0f), SlowingPlan{5.0f}.speedBefore(30.0f, 100.0f));
}

} // namespace
