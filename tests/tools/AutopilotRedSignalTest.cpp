// A signal red from the start that stands on a curve: the bot sees it along the rail, well
// before the curve brings it into a straight line ahead, and stands before it.
#include <gtest/gtest.h>

#include "../game/RouteLevelFixture.h"
#include "engine/rail/RailTrain.h"
#include "engine/rail/TrackAhead.h"
#include "game/track/Signal.h"
#include "tools/Autopilot.h"

using testing_support::RouteLevel;

namespace {

// The signal's stop line lies 220 m into a 120° curve of radius 150 m, some 130 m off the
// straight ahead of the curve's start, under a limit of 90. A checkpoint before the curve gives
// 5 XP, which a fine for passing at red would take.
const char* kRoute = R"({
  "level": 1,
  "track": [{"straight": 300}, {"curve": 150, "angle": 120}, {"straight": 900}],
  "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 1200}],
  "speedLimits": [{"at": 120, "limit": 90}],
  "checkpoints": [{"at": 200}],
  "signals": [{"name": "Signal1", "at": 520, "red": true}]
})";

} // namespace

TEST(AutopilotRedSignal, StandsBeforeARedSignalOnACurve) {
    RouteLevel level(kRoute);
    tools::Autopilot bot(level.engine);
    tl::GameObject* post = level.engine.find("Signal1");
    ASSERT_TRUE(post);
    game::Signal* signal = post->getComponent<game::Signal>();
    ASSERT_TRUE(signal && signal->FineTrigger);
    tl::TrackAhead along;
    float fastest = 0.0f;
    std::optional<float> left;
    for (int i = 0; i < 60 * 150 && level.scene() == "Level1"; ++i) {
        bot.beforeFrame();
        level.frames(1);
        fastest = std::max(fastest, level.train().CurSpeed);
        const auto* rails = level.controller().TrainOnTrack->getComponent<tl::RailTrain>();
        left = along.distanceTo(*rails->piece(), rails->distance(), rails->direction(),
                                signal->FineTrigger->transform().position(), 2000.0f);
    }
    EXPECT_EQ(level.scene(), "Level1");
    EXPECT_TRUE(signal->isRed());
    EXPECT_GT(fastest, 30.0f) << "the bot drove up to the signal";
    EXPECT_LT(level.train().CurSpeed, 0.5f);
    ASSERT_TRUE(left) << "the train ran past the stop line";
    EXPECT_LT(*left, 30.0f) << "it stands close before the signal";
    EXPECT_EQ(bot.heldAtSignal(), "Signal1");
    EXPECT_EQ(level.controller().TotalXP, 5) << "no fine for passing at red";
}
