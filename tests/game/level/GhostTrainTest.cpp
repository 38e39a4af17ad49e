// The ghost's place and the gap shown to it, from a kept run's pose samples.
#include <gtest/gtest.h>

#include "game/level/GhostTrain.h"

namespace {

// A run along x at 10 m/s, sampled each second, that stands still from 3 s to 5 s.
std::vector<tl::PoseSample> run() {
    std::vector<tl::PoseSample> poses;
    const float at[] = {0, 10, 20, 30, 30, 30, 40};
    for (std::uint32_t s = 0; s < 7; ++s)
        poses.push_back(
            {s * 60, static_cast<double>(s), {at[s], 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), at[s]});
    return poses;
}

} // namespace

TEST(GhostTrain, StandsWhereTheRunStoodBetweenItsSamples) {
    const auto poses = run();
    const struct {
        double seconds;
        float x;
    } cases[] = {{-1.0, 0}, {0.0, 0}, {0.25, 2.5f}, {2.5, 25}, {4.0, 30}, {5.5, 35}, {99, 40}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(game::GhostTrain::poseAt(poses, c.seconds).position.x, c.x) << c.seconds;
}

TEST(GhostTrain, TheGapIsWhenTheBestRunHadComeAsFar) {
    const auto poses = run();
    const struct {
        float metres;
        double seconds;
    } cases[] = {{0, 0}, {15, 1.5}, {30, 3.0}, {35, 5.5}, {500, 6.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(game::GhostTrain::secondsAtDistance(poses, c.metres), c.seconds)
            << c.metres;
    const struct {
        double gap;
        const char* text;
    } texts[] = {{-4.2, "\u22124.2 s"},
                 {4.25, "+4.3 s"},
                 {0.04, "+0.0 s"},
                 {-0.04, "+0.0 s"},
                 {-12.0, "\u221212.0 s"}};
    for (const auto& t : texts)
        EXPECT_EQ(game::GhostTrain::gapText(t.gap), t.text) << t.gap;
}
