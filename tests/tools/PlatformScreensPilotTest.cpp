// The autopilot's answers to the platform's screens go through the real buttons.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/services/Ads.h"
#include "engine/services/GamesService.h"
#include "tools/PlatformScreensPilot.h"

namespace {

// Starts a video advertisement and a sign-in together, then lets the pilot answer both screens
// through a real engine until it reports nothing left to handle.
TEST(PlatformScreensPilot, WatchesAnAdvertisementToTheEndThenSignsIn) {
    testing_support::World w;
    auto& ads = w.engine.system<tl::AdsPlatform>();
    auto& games = w.engine.system<tl::GamesService>();
    games.initialize({{"board", "Best"}, {}});
    games.activate();
    ads.initializeB("game");
    ads.videoSeconds = 1.0;
    std::vector<tl::AdShowResult> results;
    ads.addListenerB([&](const std::string&, tl::AdShowResult r) { results.push_back(r); });
    ads.showB("rewardedVideo");
    games.authenticate(false, {});

    tools::PlatformScreensPilot pilot(w.engine);
    int frames = 0;
    // The pilot acts before each frame, as in a real run; the cap of 300 makes a stuck pilot fail
    // below instead of looping forever.
    while (pilot.beforeFrame() && frames < 300) {
        w.frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 300);
    EXPECT_EQ(results, std::vector<tl::AdShowResult>{tl::AdShowResult::Finished});
    EXPECT_TRUE(games.isAuthenticated());
}

} // namespace
