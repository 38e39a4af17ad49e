// The comfort score against speed traces a driver might make, fed one physics step at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/level/RideComfort.h"

namespace {

constexpr float kStep = 0.02f;

// Runs `seconds` of a trace given as speed (m/s) at a time.
game::ComfortMeter ride(float seconds, const std::function<float(float)>& speedAt) {
    game::ComfortMeter meter;
    for (int i = 0; i * kStep <= seconds; ++i)
        meter.step(speedAt(i * kStep), kStep);
    return meter;
}

TEST(ComfortMeter, ScoresSpeedTracesByWhatPassengersFeel) {
    // A steady cruise.
    const game::ComfortMeter cruise = ride(60.0f, [](float) { return 20.0f; });
    EXPECT_EQ(cruise.score(), 100);
    EXPECT_NEAR(cruise.movingSeconds(), 60.0f, 0.1f);

    // Throttle thrown open at 10 s: the speed gains 2 m/s² at once, then holds it.
    const game::ComfortMeter step =
        ride(30.0f, [](float t) { return t < 10.0f ? 5.0f : 5.0f + 2.0f * (t - 10.0f); });
    EXPECT_LE(step.score(), 40) << "two thirds of the ride above the acceleration limit";
    EXPECT_GE(step.score(), 25);

    // The same gain of speed as a gentle ramp (0.8 m/s² reached over 2 s): all comfortable.
    const game::ComfortMeter ramp = ride(30.0f, [](float t) {
        if (t < 10.0f) return 5.0f;
        const float u = t - 10.0f;
        return u < 2.0f ? 5.0f + 0.2f * u * u : 5.0f + 0.8f + 0.8f * (u - 2.0f);
    });
    EXPECT_EQ(ramp.score(), 100);

    // A smooth braking curve from 20 m/s: deceleration eased in and out, at most 0.9 m/s².
    const game::ComfortMeter smooth = ride(40.0f, [](float t) {
        const float u = std::clamp(t / 40.0f, 0.0f, 1.0f);
        return 20.0f * (1.0f - (u - std::sin(6.2831853f * u) / 6.2831853f));
    });
    EXPECT_GE(smooth.score(), 99);
}

TEST(ComfortMeter, AnEmergencyStopAndFullBrakesAtSpeedCost) {
    // From 80 display units (16 m/s on a × 5 train) to a stand in 3 s, full brake applied.
    game::ComfortMeter stop = ride(13.0f, [](float t) {
        return t < 10.0f ? 16.0f : std::max(0.0f, 16.0f - 5.3f * (t - 10.0f));
    });
    const int before = stop.score();
    EXPECT_LT(before, 85) << "the three seconds of braking are all beyond the limits";
    stop.fullBrake(80.0f);
    EXPECT_EQ(stop.score(), before - game::ComfortMeter::kFullBrakePenalty);
    stop.fullBrake(game::ComfortMeter::kFullBrakeSpeed); // at 40, not above: free
    EXPECT_EQ(stop.penalisedBrakes(), 1);

    // Standing time is not scored, and the score never goes below 0.
    game::ComfortMeter standing = ride(30.0f, [](float) { return 0.0f; });
    EXPECT_EQ(standing.score(), 100);
    for (int i = 0; i < 30; ++i)
        standing.fullBrake(90.0f);
    EXPECT_EQ(standing.score(), 0);
}

} // namespace
