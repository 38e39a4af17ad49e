// Level 1 end to end through the real binary: after every stop the bot finds the throttle and
// the brake where they show on screen (the screen slider and brake, or the cab's levers through
// the driver's camera once a stop has ended in the cab view) and presses them, and the level
// completes. The cab's help page is shown once, when the levers first take over.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "support/GameBinary.h"
#include "support/RunReport.h"

TEST(ControlsAfterStopsRun, AfterEachStopTheThrottleAndBrakeShowingArePressedAndLevelOneCompletes) {
    const testing_support::TestFolder folder("tracklight-controls-after-stops");
    {
        tl::Log log;
        tl::Prefs(folder.path(), log).setString(game::keys::IsgameStarted, "true");
    }
    const testing_support::GameRun run =
        folder.run("--headless --scene Level1 --autopilot --log --report");
    ASSERT_EQ(run.code, 0) << run.out.substr(0, 2000);
    testing_support::reportOf(run);

    // The presses between the end of one stop and the next stop, stop by stop.
    struct Stop {
        std::vector<std::string> presses;
    };
    std::vector<Stop> stops;
    int cabHelps = 0;
    bool finished = false;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line == "I FinishAction") stops.emplace_back();
        if (line == "I Level Finished") finished = true;
        if (line == "I Help closed: Combo2Help") ++cabHelps;
        const std::string press = "I autopilot presses the ";
        if (line.rfind(press, 0) == 0 && !stops.empty() && !finished)
            stops.back().presses.push_back(line.substr(press.size()));
    }
    ASSERT_EQ(stops.size(), 3u) << "the start station and two stops on the way";
    for (std::size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE("after stop " + std::to_string(i));
        // The first stop ends in the free orbit view, the others in the cab view the stations
        // force.
        const std::string kind = i == 0 ? "screen " : "cab ";
        const std::vector<std::string> expected{kind + "throttle found on screen",
                                                kind + "brake found on screen"};
        EXPECT_EQ(stops[i].presses, expected);
    }
    EXPECT_EQ(cabHelps, 1);
    EXPECT_NE(run.out.find(R"("result":"completed")"), std::string::npos)
        << run.out.substr(run.out.size() - 400);
}
