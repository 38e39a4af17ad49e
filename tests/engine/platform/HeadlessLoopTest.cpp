// The headless loop the game runs in: its clock, the frame lengths its hooks give, and the
// ways a run ends (the time, a hook before or after a frame, the game quitting).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "EngineFixture.h"
#include "engine/platform/MainLoop.h"

namespace {

TEST(HeadlessLoop, RunsUntilItsTimeWithTheFrameLengthsItsHooksGive) {
    struct Case {
        const char* name;
        std::vector<double> frames; // the lengths the hook gives, then the run ends
        double seconds;
        long framesRun;
        double runSeconds;
    };
    const Case cases[] = {
        {"fixed frames until the time", {}, 0.5, 30, 0.5},
        {"frames of other lengths summed", {0.1, 0.2, 0.05}, 10.0, 3, 0.35},
        {"the time ends a run with frames left", {0.25, 0.25, 0.25, 0.25}, 0.5, 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::World world;
        std::size_t next = 0;
        tl::HeadlessHooks hooks;
        if (!c.frames.empty())
            hooks.beforeFrame = [&](double) -> std::optional<double> {
                if (next == c.frames.size()) return std::nullopt;
                return c.frames[next++];
            };
        const tl::HeadlessRun run = tl::runHeadless(world.engine, 1.0 / 60.0, c.seconds, hooks);
        EXPECT_EQ(run.frames, c.framesRun);
        EXPECT_NEAR(run.runSeconds, c.runSeconds, 1e-9);
        EXPECT_NEAR(world.engine.time().realtimeSinceStartup(), c.runSeconds, 1e-9);
    }
}

TEST(HeadlessLoop, AfterFrameHookOrTheGameQuittingEndsTheRun) {
    testing_support::World world;
    tl::HeadlessHooks hooks;
    std::vector<double> clocks;
    hooks.afterFrame = [&](double runSeconds) {
        clocks.push_back(runSeconds);
        return clocks.size() == 3;
    };
    EXPECT_EQ(tl::runHeadless(world.engine, 0.5, 100.0, hooks).frames, 3);
    EXPECT_EQ(clocks, (std::vector<double>{0.5, 1.0, 1.5}));

    hooks.afterFrame = [&](double) {
        world.engine.quit();
        return false;
    };
    EXPECT_EQ(tl::runHeadless(world.engine, 0.5, 100.0, hooks).frames, 1);
}

} // namespace
