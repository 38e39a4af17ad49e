// A window's frames stepped in whole 1/720 s: a paced display's frames come out the same, and
// the game's clock keeps to the real one.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/time/FrameSteps.h"

TEST(FrameSteps, APacedDisplaysFramesStepTheSameAndTheClockKeepsToTheRealOne) {
    const struct {
        double hertz;
        double jitter; ///< seconds either way
        int steps;     ///< of nearly every frame
    } displays[] = {{60, 0.0001, 12}, {90, 0.0001, 8}, {120, 0.0001, 6}, {144, 0.0001, 5}};
    for (const auto& d : displays) {
        SCOPED_TRACE(d.hertz);
        std::mt19937 random(3);
        std::uniform_real_distribution<double> jitter(-d.jitter, d.jitter);
        tl::FrameSteps steps;
        double real = 0.0, game = 0.0;
        int usual = 0;
        const int frames = 600;
        for (int i = 0; i < frames; ++i) {
            const double measured = 1.0 / d.hertz + jitter(random);
            const double stepped = steps.next(measured);
            real += measured;
            game += stepped;
            const double inSteps = std::round(stepped * tl::FrameSteps::kStepsPerSecond);
            EXPECT_EQ(stepped, inSteps / tl::FrameSteps::kStepsPerSecond) << "whole steps";
            if (inSteps == d.steps) ++usual;
            EXPECT_LE(std::abs(game - real), 0.5 / tl::FrameSteps::kStepsPerSecond + 1e-12);
        }
        EXPECT_GE(usual, frames * 9 / 10);
    }
    // A stall is stepped whole; frames far shorter than a step still step one, and what they
    // borrow is paid back at most one step later.
    tl::FrameSteps steps;
    EXPECT_DOUBLE_EQ(steps.next(2.5), 2.5);
    double game = 0.0;
    for (int i = 0; i < 100; ++i)
        game += steps.next(0.0001);
    EXPECT_NEAR(game, 100.0 / tl::FrameSteps::kStepsPerSecond, 1e-12);
    EXPECT_NEAR(steps.next(0.1), 0.1 - 1.0 / tl::FrameSteps::kStepsPerSecond, 1e-9);
}
