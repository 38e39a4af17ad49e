// The bot works the cab levers with the mouse while fingers of its own (horn, turn slider) come
// and go. The game takes presses only from its primary pointer: a finger that went down while
// nothing was held takes that role, a lever press made meanwhile is lost, and the finger's
// lifting ends whatever drag the levers had.
#include <gtest/gtest.h>

#include "../game/RouteLevelFixture.h"
#include "engine/input/Input.h"
#include "tools/Autopilot.h"

using testing_support::RouteLevel;

TEST(AutopilotCabLevers, PressesTheThrottleAgainWhenAFingerHadThePointer) {
    RouteLevel level(R"({
      "level": 1,
      "track": [{"straight": 1400}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 400},
                   {"name": "C", "at": 1200}]
    })");
    level.controller().TotalStations = 2;
    tools::Autopilot bot(level.engine);
    tl::Input& input = level.engine.system<tl::Input>();
    auto doorPresses = [&] { return level.engine.log().count(tl::LogLevel::Info, "Doooor"); };
    // A finger goes down at B once the doors have closed, while the stop's camera shot still
    // holds the bot, and lifts three seconds after the bot has taken the throttle again.
    int fingerFrames = -1;
    for (int i = 0; i < 60 * 300 && level.scene() == "Level1"; ++i) {
        bot.beforeFrame();
        if (fingerFrames < 0 && doorPresses() == 4 && level.controller().inAction) {
            input.touchBegin(7, 640.0f, 400.0f);
            fingerFrames = 0;
        } else if (fingerFrames >= 0 && !level.controller().inAction && ++fingerFrames == 180) {
            input.touchEnd(7, 640.0f, 400.0f);
        }
        level.frames(1);
    }
    EXPECT_GE(fingerFrames, 180) << "the finger came and went";
    EXPECT_EQ(level.scene(), "LevelComplete");
}
