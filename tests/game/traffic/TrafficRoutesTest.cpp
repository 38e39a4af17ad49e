// Whole levels built from small routes with traffic and hazards, driven by the bot or by the
// throttle: a collision with an AI train, running off the end of the line, an AI train that
// holds a signal red until it has passed, a barricade on a junction's spur.
#include <gtest/gtest.h>

#include "../RouteLevelFixture.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"
#include "engine/ui/Slider.h"
#include "game/core/Enums.h"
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
