// Whole levels built from small routes with traffic and hazards, driven by the bot or by the
// throttle: a collision with an AI train, running off the end of the line, an AI train that
// holds a signal red until it has passed, a barricade on a junction's spur.
#include <gtest/gtest.h>

#include "../RouteLevelFixture.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"
#include "engine/ui/Slider.h"
#include "game/core/Enums.h"
#include "game/level/TrainController.h"
#include "game/track/CrossingLights.h"
#include "game/track/CrossingRoad.h"
#include "game/track/TurnManager.h"
#include "tools/Autopilot.h"

namespace {

using testing_support::RouteLevel;

struct Outcome {
    bool slowMotionSeen = false;    // the AI-train crash shot, at half speed
    bool barricadeShotSeen = false; // the barricade shot, at a fifth
    game::Gamestate state = game::Gamestate::Active;
    game::FailType failType = game::FailType::TimeOut;
};

// Runs the bot until a result scene loads (or `seconds` of game time), noting the level's
// state on its last frame.
Outcome drive(RouteLevel& level, double seconds) {
    tools::Autopilot bot(level.engine);
    Outcome o;
    const std::string levelScene = level.scene();
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && level.scene() == levelScene; ++i) {
        bot.beforeFrame();
        level.engine.step(1.0 / 60.0);
        if (level.scene() != levelScene) break;
        o.state = level.controller().State;
        o.failType = level.controller().failTyepe;
        o.slowMotionSeen |= level.engine.time().timeScale() == 0.5f;
        o.barricadeShotSeen |= level.engine.time().timeScale() == 0.2f;
    }
    return o;
}

TEST(TrafficRoutes, RunningIntoAnAiTrainOrADummyTrainCrashesAfterTheSlowMotionShot) {
    const char* traffic[] = {
        R"("aiTrains": [{"track": "main", "start": 420, "direction": -1, "hidden": false, "coaches": 1}])",
        // Standing across the line: its body trails 55 m behind its leading end.
        R"("dummyTrains": [{"place": [420, 20], "activator": 880}])",
    };
    for (const char* t : traffic) {
        SCOPED_TRACE(t);
        RouteLevel level(std::string(R"({
          "level": 1,
          "track": [{"straight": 900}],
          "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 660}],
        )") + t + "}");
        const Outcome o = drive(level, 200.0);
        EXPECT_EQ(level.scene(), "LevelFail");
        EXPECT_EQ(o.state, game::Gamestate::LevelFailed);
        EXPECT_EQ(o.failType, game::FailType::Crashed);
        EXPECT_TRUE(o.slowMotionSeen);
        EXPECT_TRUE(level.engine.log().has(tl::LogLevel::Info, "Hitted Slow Motion Effect"));
        EXPECT_EQ(level.engine.log().count(tl::LogLevel::Info, "Level Finished"), 0u);
    }
}

TEST(TrafficRoutes, StrikingABarricadeCrashesAfterTheBarricadeShot) {
    RouteLevel level(R"({
      "level": 1,
      "track": [{"straight": 900}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 660}],
      "barricades": [{"at": 400}]
    })");
    const Outcome o = drive(level, 200.0);
    EXPECT_EQ(level.scene(), "LevelFail");
    EXPECT_EQ(o.failType, game::FailType::Crashed);
    EXPECT_TRUE(o.barricadeShotSeen);
    EXPECT_EQ(level.engine.log().count(tl::LogLevel::Info, "CrashedEngineCollider"), 1u);
}

TEST(TrafficRoutes, ABarricadeOnASpurStopsOnlyTheTrainSentOntoTheSpur) {
    const char* kRoute = R"({
      "level": 1,
      "track": [{"straight": 1000}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 800}],
      "junctions": [{"at": 300, "way": "right", "defaultLeft": true, "spurLength": 120}],
      "barricades": [{"spur": 1, "at": 70}]
    })";
    {
        SCOPED_TRACE("no turn asked for: the junction keeps the spur set");
        RouteLevel level(kRoute);
        level.release();
        for (int i = 0; i < 60 * 150 && level.scene() == "Level1"; ++i) {
            level.controller().AccelSlider->setValue(0.5f *
                                                     level.controller().AccelSlider->maxValue());
            level.frames(1);
        }
        EXPECT_EQ(level.scene(), "LevelFail");
        EXPECT_EQ(level.controller().failTyepe, game::FailType::Crashed);
        EXPECT_EQ(level.engine.log().count(tl::LogLevel::Info, "CrashedEngineCollider"), 1u);
    }
    {
        SCOPED_TRACE("the bot takes the branch the indicator shows");
        RouteLevel level(kRoute);
        tl::GameObject* barricade = level.engine.find("Barricade");
        ASSERT_NE(barricade, nullptr);
        const tl::RailPiece* spur = level.engine.find("Spur1")->getComponent<tl::RailPiece>();
        EXPECT_LT(glm::length(barricade->transform().position() - spur->positionAt(70.0f)), 0.01f);
        drive(level, 200.0);
        EXPECT_EQ(level.scene(), "LevelComplete");
    }
}

// The driver sends the train down the spur to the barricade after passing a save point: the
// restart from the save point finds the junction set as at the level's start again, the new
// train's speed is its own, its controls work as before, and the drive goes on along the line
// to the last stop.
TEST(TrafficRoutes, AfterABarricadeCrashPastASavePointTheRestartDrivesOn) {
    RouteLevel level(R"({
      "level": 1,
      "track": [{"straight": 1000}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 800}],
      "savePoints": [{"at": 180}],
      "junctions": [{"at": 300, "way": "right", "defaultLeft": false, "spurLength": 120}],
      "barricades": [{"spur": 1, "at": 70}]
    })");
    level.release();
    game::TrainController& c = level.controller();
    for (int i = 0; i < 60 * 150 && !c.SavePannel->activeSelf(); ++i) {
        c.turnLeft(true); // down the spur
        c.AccelSlider->setValue(0.5f * c.AccelSlider->maxValue());
        level.frames(1);
    }
    ASSERT_TRUE(c.SavePannel->activeSelf()) << "the crash offers the restart";
    ASSERT_EQ(level.scene(), "Level1");
    EXPECT_EQ(level.engine.log().count(tl::LogLevel::Info, "CrashedEngineCollider"), 1u);
    c.resetTurns();
    c.StartFromSavePoint();
    const tl::GameObject* junction = level.engine.find("Junction1");
    ASSERT_NE(junction, nullptr);
    EXPECT_FALSE(junction->getComponent<game::TurnManager>()->locked());

    // Every read-out follows the new train: it is standing.
    level.frames(2);
    EXPECT_LT(c.Scon->CurSpeed, 1.0f);
    // The controls are the view's again: after a brake, a raised throttle lets the brake go.
    c.HaltBreak();
    level.frames(1);
    c.AccelSlider->setValue(0.3f * c.AccelSlider->maxValue());
    level.frames(2);
    EXPECT_FALSE(c.Breaking);
    EXPECT_FLOAT_EQ(c.Accel, 0.3f);

    // The bot asks for the way on: the new train takes it, past the spur, and runs.
    drive(level, 45.0);
    ASSERT_EQ(level.scene(), "Level1");
    const tl::RailTrain* rails = c.TrainOnTrack->getComponent<tl::RailTrain>();
    ASSERT_TRUE(rails->isOnRails());
    EXPECT_EQ(rails->piece()->gameObject().name(), "Line1") << "on the line beyond the junction";
    EXPECT_GT(c.Scon->CurSpeed, 10.0f);
    EXPECT_EQ(c.State, game::Gamestate::Active);
    EXPECT_EQ(level.engine.log().count(tl::LogLevel::Info, "CrashedEngineCollider"), 1u);
    // It slows for B, brakes, drives on into the spot and stands there: the level is won.
    const Outcome o = drive(level, 150.0);
    EXPECT_EQ(o.state, game::Gamestate::LevelCompleted);
    EXPECT_EQ(level.scene(), "LevelComplete");
}

// The crossing's lamps flash from the barrier trigger until the last coach has left the road,
// then go dark; the arms stay down.
TEST(TrafficRoutes, CrossingLampsFlashUntilTheTrainHasClearedTheRoad) {
    RouteLevel level(R"({
      "level": 1,
      "track": [{"straight": 900}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 700}],
      "crossings": [{"at": 350, "hornZone": 100}]
    })");
    tl::GameObject* crossing = level.engine.find("LevelCrossing1");
    ASSERT_NE(crossing, nullptr);
    const auto* lamps = crossing->getComponent<game::CrossingLights>();
    auto* road = crossing->getComponentInChildren<game::CrossingRoad>();
    ASSERT_TRUE(lamps && road);
    const auto lit = [&] {
        int n = 0;
        for (const auto* set : {&lamps->LampsA, &lamps->LampsB})
            for (const auto& lamp : *set)
                n += lamp->activeSelf() ? 1 : 0;
        return n;
    };
    const auto front = [&] {
        return level.controller().TrainOnTrack->getComponent<tl::RailTrain>()->distance();
    };
    tools::Autopilot bot(level.engine);
    bool seenOnRoad = false, flashedWhileOnRoad = true, darkAfter = false;
    for (int i = 0; i < 60 * 200 && level.scene() == "Level1" && !darkAfter; ++i) {
        bot.beforeFrame();
        level.frames(1);
        if (front() < 350.0f - 80.0f - 2.0f) {
            EXPECT_FALSE(lamps->flashing()) << "before the barrier trigger";
            EXPECT_EQ(lit(), 0);
        }
        if (road->occupied() > 0) {
            seenOnRoad = true;
            flashedWhileOnRoad &= lamps->flashing() && lit() == 2;
        }
        darkAfter = seenOnRoad && road->occupied() == 0;
    }
    ASSERT_TRUE(seenOnRoad);
    EXPECT_TRUE(flashedWhileOnRoad) << "one lamp of each side lit in turn while the train crosses";
    level.frames(2);
    EXPECT_FALSE(lamps->flashing());
    EXPECT_EQ(lit(), 0) << "dark once the train has cleared the road";
    level.run(3.0);
    EXPECT_EQ(lit(), 0);
}

TEST(TrafficRoutes, RunningOffTheEndOfTheLineDerailsTheTrainAndLoadsLevelFailed) {
    RouteLevel level(R"({
      "level": 1,
      "track": [{"straight": 420}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 300}]
    })");
    level.release();
    // The start station holds the cab view, where the levers drive: the screen slider drives
    // in the view after it.
    if (level.controller().CurCamView == game::CamView::DriveView)
        level.controller().UpdateCamIndex();
    tl::RailTrain* train = level.controller().TrainOnTrack->getComponent<tl::RailTrain>();
    ASSERT_NE(train, nullptr);
    bool derailed = false;
    for (int i = 0; i < 60 * 120 && level.scene() == "Level1"; ++i) {
        level.controller().AccelSlider->setValue(level.controller().AccelSlider->maxValue());
        level.frames(1);
        if (level.scene() == "Level1") derailed |= train->isDerailed();
    }
    EXPECT_TRUE(derailed);
    EXPECT_EQ(level.scene(), "levelFailed");
    EXPECT_EQ(level.engine.prefs().getInt(game::keys::LevelFailCondition), 2);
}

TEST(TrafficRoutes, AnAiTrainHoldsTheSignalRedUntilItsRearHasPassedThenTheBotGoesOn) {
    RouteLevel level(R"({
      "level": 1,
      "track": [{"straight": 1000}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 800}],
      "signals": [{"name": "Signal1", "at": 400}],
      "aiTrains": [{"track": {"side": 7, "from": 100, "to": 950}, "start": 70, "torque": 80,
                    "activator": 130, "signal": "Signal1", "crossAt": 380, "destroyAt": 820}]
    })");
    tl::Ref<tl::GameObject> aiTrain =
        level.engine.scenes().active().find("AITrains")->children().front();
    level.frames(1);
    EXPECT_FALSE(aiTrain->activeSelf()) << "hidden until the locomotive passes its activator";
    const Outcome o = drive(level, 600.0);
    EXPECT_EQ(level.scene(), "LevelComplete");
    EXPECT_EQ(o.state, game::Gamestate::LevelCompleted);
    EXPECT_TRUE(level.engine.log().has(tl::LogLevel::Info, "Crossed"));
    EXPECT_FALSE(aiTrain) << "removed at the end of its run";
}

} // namespace
