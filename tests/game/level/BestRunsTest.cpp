// The kept best run of a level: more stars, then more XP, then less time; only completed runs.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "game/level/BestRuns.h"
#include "support/GameBinary.h"

namespace {

tl::RecordedResult result(const char* outcome, int stars, int xp, double seconds) {
    return tl::RecordedResult{outcome, stars, xp, seconds};
}

// The version and checksum must match those given to BestRuns below for a kept run to load again,
// and the scene name is what load() looks it up by.
tl::Recording run(const tl::RecordedResult& r) {
    tl::Recording rec;
    rec.gameVersion = "v";
    rec.contentChecksum = "c";
    rec.scene = "Level4";
    rec.frames = 10;
    rec.result = r;
    return rec;
}

} // namespace

// An equal run is not better, so the one already kept stays. Being completed outranks everything
// else: 0 stars in 900 seconds beats a failed run with 3. When neither run is completed, neither
// is better.
TEST(BestRuns, TheBetterRunHasMoreStarsThenMoreXpThenLessTime) {
    const struct {
        tl::RecordedResult a, b;
        bool aBetter;
    } cases[] = {
        {result("completed", 2, 10, 300), result("completed", 1, 90, 100), true},
        {result("completed", 2, 10, 300), result("completed", 2, 11, 400), false},
        {result("completed", 2, 10, 299), result("completed", 2, 10, 300), true},
        {result("completed", 2, 10, 300), result("completed", 2, 10, 300), false},
        {result("completed", 0, 0, 900), result("failed", 3, 99, 10), true},
        {result("failed", 3, 99, 10), result("running", 0, 0, 1), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::betterRun(c.a, c.b), c.aBetter)
            << c.a.stars << "/" << c.a.xp << "/" << c.a.levelSeconds << " vs " << c.b.stars;
}

TEST(BestRuns, OnlyABetterCompletedRunReplacesTheKeptOne) {
    testing_support::TestFolder folder("tracklight-best-runs");
    tl::Engine engine;
    game::BestRuns& best = engine.system<game::BestRuns>();
    best.folder = folder.path() / "replays";
    best.gameVersion = "v";
    best.contentChecksum = "c";
    // Nothing is kept yet, and still a failed run is turned away.
    EXPECT_FALSE(best.keepIfBetter(run(result("failed", 0, 0, 10))));
    EXPECT_FALSE(best.load("Level4"));
    EXPECT_TRUE(best.keepIfBetter(run(result("completed", 2, 50, 200))));
    // One star loses to two despite more XP and half the time. The next run ties on stars and XP
    // and wins with 150 seconds against 200.
    EXPECT_FALSE(best.keepIfBetter(run(result("completed", 1, 90, 100))));
    EXPECT_TRUE(best.keepIfBetter(run(result("completed", 2, 50, 150))));
    ASSERT_TRUE(best.load("Level4"));
    EXPECT_EQ(best.load("Level4")->result, result("completed", 2, 50, 150));
    // A run kept by another version is not the ghost's, and any completed run replaces it.
    best.gameVersion = "w";
    EXPECT_FALSE(best.load("Level4"));
    // The run of 2 stars in 150 seconds no longer counts, so even 0 stars in 999 seconds is
    // accepted.
    EXPECT_TRUE(best.keepIfBetter(run(result("completed", 0, 0, 999))));
}
