// Track features in whole levels built from small routes: a scripted driver who passes a red
// signal, and the autopilot or nobody working the turn slider at a junction.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "../RouteLevelFixture.h"
#include "engine/base/Log.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"
#include "tools/ActionScript.h"
#include "tools/Autopilot.h"
#include "tools/ScriptedInput.h"

using testing_support::RouteLevel;

namespace {

// Turns action text into a driver. Each line holds a time in seconds and an action, as in "2 turn
// right". A parse error is reported with its message but does not stop the test.
tools::ScriptedInput script(RouteLevel& level, const char* text) {
    std::istringstream in(text);
    tools::ActionScript actions;
    std::string error;
    EXPECT_TRUE(tools::parseActionScript(in, actions, error)) << error;
    return tools::ScriptedInput(level.engine, actions);
}

// Counts log lines equal to the whole text; a longer line that merely contains it is not counted.
int logLines(RouteLevel& level, const std::string& text) {
    const auto& lines = level.engine.log().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const tl::LogLine& l) { return l.text == text; }));
}

} // namespace

// The crossing is there to earn XP first. From zero the fine would be swallowed by the floor,
// whereas 250 - 100 = 150 shows that it was taken, and taken once.
TEST(TrackRoutes, DrivingPastARedSignalCostsOneHundredXpOnce) {
    RouteLevel level(R"({
      "level": 1,
      "track": [{"straight": 1400}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 1200}],
      "crossings": [{"at": 300, "hornZone": 120}],
      "signals": [{"name": "Signal1", "at": 480, "red": true}]
    })");
    level.release();
    tools::ScriptedInput driver = script(level, "0 horn on\n0 throttle 0.7\n");
    double t = 0.0;
    // The bound of 150 simulated seconds ends the loop if the train never gets there, and the
    // assertion after it then reports that. beforeFrame has to run ahead of the frame so that its
    // input is seen in that frame.
    while (level.locoZ() < 560.0f && t < 150.0) {
        driver.beforeFrame(t);
        level.frames(1);
        t += 1.0 / 60.0;
    }
    ASSERT_GE(level.locoZ(), 560.0f);
    // The horn through the crossing earned 250; the red signal took 100 of it, once.
    EXPECT_EQ(level.controller().TotalXP, 150);
    // The total alone could hide a crossing that was reported twice but charged once, so the log
    // is counted as well.
    EXPECT_EQ(logLines(level, "SignalCrossed"), 1);
    EXPECT_EQ(level.controller().State, game::Gamestate::Active);
}

// The default is left and the route asks for right, so the outcome names the chooser: Spur1 when
// nobody touches the slider, Line1 when the autopilot or the script turns right.
TEST(TrackRoutes, TheRequestedBranchIsTakenAndTheDefaultOtherwise) {
    struct Case {
        bool autopilot;
        const char* actions; // for the scripted driver
        const char* piece;
    };
    for (const Case k : {Case{true, "", "Line1"}, Case{false, "0 throttle 0.6\n", "Spur1"},
                         Case{false, "0 throttle 0.6\n2 turn right\n", "Line1"}}) {
        SCOPED_TRACE(std::string(k.piece) + (k.autopilot ? " (autopilot)" : " (script)"));
        RouteLevel level(R"({
          "level": 1,
          "track": [{"straight": 1400}],
          "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 1200}],
          "junctions": [{"at": 400, "way": "right", "defaultLeft": true}]
        })");
        level.release();
        // Both drivers are built in each case, but the loop steps just one of them.
        tools::Autopilot bot(level.engine);
        tools::ScriptedInput driver = script(level, k.actions);
        tl::RailTrain* train = level.controller().TrainOnTrack->getComponent<tl::RailTrain>();
        ASSERT_NE(train, nullptr);
        // Cutting the line at the junction leaves the train at its start station.
        EXPECT_NEAR(level.locoZ(), 60.0f, 15.0f);
        double t = 0.0;
        std::string piece;
        // Ends when the train leaves the rails, after 120 simulated seconds, or at the first piece
        // not called "Track", which is the branch taken.
        while (t < 120.0 && train->isOnRails()) {
            if (k.autopilot)
                bot.beforeFrame();
            else
                driver.beforeFrame(t);
            level.frames(1);
            t += 1.0 / 60.0;
            // Keeps the last known name while the train reports no piece. If there is none on the
            // very first frame the name is still empty, so the loop stops and the comparison
            // fails.
            if (train->piece()) piece = train->piece()->gameObject().name();
            if (piece != "Track") break;
        }
        EXPECT_EQ(piece, k.piece);
    }
}

TEST(TrackRoutes, TheAutopilotStandsAtARedSignalUntilItClears) {
    RouteLevel level(R"({
      "level": 1,
      "track": [{"straight": 1400}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 1200}],
      "signals": [{"name": "Signal1", "at": 420, "red": true}]
    })");
    level.release();
    // With 100 XP in hand a fine would show as 0; from zero it would leave no trace.
    level.controller().updateXP(100);
    tools::Autopilot bot(level.engine);
    // Steps the autopilot and the level together at 60 frames a second, so drive(90) runs 5400
    // frames.
    auto drive = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            bot.beforeFrame();
            level.frames(1);
        }
    };
    drive(90.0);
    const float waitedAt = level.locoZ();
    // The train must have left the station at 60 and come near the signal at 420, yet be standing
    // short of it. A train that never started would fail here.
    EXPECT_GT(waitedAt, 300.0f);
    EXPECT_LT(waitedAt, 420.0f);
    EXPECT_LT(level.train().CurSpeed, 1.0f);
    level.engine.find("Signal1")->sendMessage("Go");
    drive(40.0);
    // Being past 480 proves that the train set off again and went by the signal, and the unchanged
    // total proves that it did so without a fine.
    EXPECT_GT(level.locoZ(), 480.0f);
    EXPECT_EQ(level.controller().TotalXP, 100);
}
