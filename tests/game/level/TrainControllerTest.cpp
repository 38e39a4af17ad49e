/*
 * Plays small levels through a fixture and checks the rules for set-up, XP, stars, the speed
 * label, pausing, the countdown and the camera button. A test typically changes something on the
 * controller or timer, lets frames or game seconds pass, and then reads the labels, the scene name
 * or the controller's state. Labels and scene changes follow in a later frame, so the order of
 * change, step and check matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"

#include <cmath>

using testing_support::TinyLevel;
using testing_support::TinyLevelOptions;

TEST(TrainController, TutorialRulesWithoutIsgameStarted) {
    // Train 2 is selected on purpose: finding Train1 on the track shows that Level0 ignores the
    // selection.
    TinyLevel level(TinyLevelOptions{.sceneName = "Level0", .gameStarted = false, .selTrain = 2});
    auto& c = level.controller();
    EXPECT_EQ(c.CurLevel, 0);
    EXPECT_EQ(c.TotalTime, 300);
    EXPECT_EQ(c.TotalStations, 1);
    EXPECT_EQ(c.TrainOnTrack->name(), "Train1") << "the tutorial always runs the first train";
    c.updateXP(-50);
    c.LevelCompleted();
    EXPECT_EQ(c.LevelStars, 3) << "three stars whatever the XP";
    level.frames(1);
    EXPECT_EQ(level.scene(), "LevelComplete");
}

TEST(TrainController, SetsUpFromTheLevelTable) {
    TinyLevel level(TinyLevelOptions{.selTrain = 2});
    auto& c = level.controller();
    EXPECT_EQ(c.CurLevel, 1);
    EXPECT_EQ(c.TotalTime, 200);
    EXPECT_EQ(c.TotalStations, 2);
    // The selection counts from one, so 2 picks Train2 and leaves the first entry of Trains
    // inactive.
    EXPECT_EQ(c.TrainOnTrack->name(), "Train2");
    EXPECT_TRUE(c.TrainOnTrack->activeSelf());
    EXPECT_FALSE(c.Trains[0]->activeSelf());
    ASSERT_NE(c.backUpTrain(), nullptr);
    EXPECT_FALSE(c.backUpTrain()->activeSelf())
        << "the backup copy is made while the train is still inactive";
    level.frames(1);
    EXPECT_EQ(c.curSpeedLimit, 50);
    EXPECT_EQ(level.hud.speedLimitText->text(), "50");
    EXPECT_FALSE(c.GameStarted);
    level.run(1.05);
    EXPECT_TRUE(c.GameStarted);
}

TEST(TrainController, BadSetUpDataFallsBackWithAnErrorLine) {
    // No train matches 7, so the first one runs. This fallback is logged at Info, while the
    // missing level entry below is logged at Error.
    TinyLevel badTrain(TinyLevelOptions{.selTrain = 7});
    EXPECT_EQ(badTrain.controller().TrainOnTrack->name(), "Train1");
    EXPECT_TRUE(badTrain.engine.log().hasContaining(tl::LogLevel::Info, "SelTrain 7"));

    TinyLevel noEntry(TinyLevelOptions{.sceneName = "Level9"});
    // A level without a table entry gets the same 300 seconds and one station as the tutorial.
    EXPECT_EQ(noEntry.controller().TotalTime, 300);
    EXPECT_EQ(noEntry.controller().TotalStations, 1);
    EXPECT_TRUE(noEntry.engine.log().hasContaining(tl::LogLevel::Error, "level 9"));
}

TEST(TrainController, XpNeverFallsBelowZero) {
    TinyLevel level;
    auto& c = level.controller();
    // 40 - 100 would be -60; the total stops at 0 and the label follows it.
    c.updateXP(40);
    c.updateXP(-100);
    EXPECT_EQ(c.TotalXP, 0);
    EXPECT_EQ(level.hud.xpText->text(), "0");
}

TEST(TrainController, StarsFromThirdsOfMaxXp) {
    struct Case {
        int maxXP, xp, stars;
    };
    // With 300 as the maximum a star costs 100 XP, so 299 still gives two, and 9999 is capped at
    // three. A maximum of 2 or 0 has no whole third (2 / 3 is 0 in integers) and gives no star,
    // however much XP there is.
    const Case cases[] = {{300, 99, 0},   {300, 100, 1}, {300, 199, 1},
                          {300, 200, 2},  {300, 299, 2}, {300, 300, 3},
                          {300, 9999, 3}, {2, 500, 0},   {0, 500, 0}};
    for (const Case& k : cases) {
        TinyLevel level(TinyLevelOptions{.maxXP = k.maxXP});
        level.controller().updateXP(k.xp);
        level.controller().LevelCompleted();
        EXPECT_EQ(level.controller().LevelStars, k.stars) << "maxXP " << k.maxXP << " xp " << k.xp;
    }
}

TEST(TrainController, SpeedLabelColourAndTopSpeedRounding) {
    TinyLevel level;
    auto& c = level.controller();
    level.frames(1);
    struct Case {
        float speed;
        int shown;
        bool red;
    };
    // Limit 50; MaxSpeed 120 shows 120 from 118 on.
    const Case cases[] = {
        {50.9f, 50, false}, {51.0f, 51, true}, {117.9f, 117, true}, {118.4f, 120, true}};
    for (const Case& k : cases) {
        level.train().CurSpeed = k.speed;
        level.frames(1);
        // The fraction is dropped before the limit is compared: 50.9 reads 50 and keeps its
        // colour, although the raw speed is above 50.
        EXPECT_EQ(c.Speed, k.shown) << k.speed;
        EXPECT_EQ(level.hud.speedText->text(), std::to_string(k.shown));
        // Red is recognised by a green channel of exactly 0.
        EXPECT_EQ(level.hud.speedText->color().g == 0.0f, k.red) << k.speed;
    }
}

TEST(TrainController, PauseHoldsGameTimeAndAlwaysReturnsToActive) {
    TinyLevel level;
    auto& c = level.controller();
    level.frames(1);
    c.PauseGame(true);
    EXPECT_EQ(c.State, game::Gamestate::Paused);
    const float left = level.timer().timeLeft;
    level.run(3);
    EXPECT_FLOAT_EQ(level.timer().timeLeft, left);
    // Changing the state during the pause shows that resuming sets Active outright and does not
    // bring back an earlier state.
    c.State = game::Gamestate::LevelCompleted;
    c.PauseGame(false);
    EXPECT_EQ(c.State, game::Gamestate::Active);
}

TEST(Timer, LabelNeverShowsSixtySeconds) {
    const std::pair<float, const char*> cases[] = {
        {299.7f, "4:59"}, {250.6f, "4:11"}, {239.8f, "3:59"}, {45.0f, "0:45"}};
    for (auto [left, expected] : cases) {
        const float minutes = std::floor(left / 60.0f);
        // The cap has to come before the label rounds. 250.6 leaves 10.6 seconds, shown as 11;
        // without the cap, the 59.7 left of 299.7 would become 60.
        const float seconds = std::min(std::fmod(left, 60.0f), 59.0f);
        EXPECT_EQ(game::Timer::label(minutes, seconds), expected) << left;
    }
}

TEST(Timer, CountsDownInGameTimeAndLosesTheLevelAtZero) {
    TinyLevel level(TinyLevelOptions{.totalTime = 3});
    level.run(0.5);
    // About 2.5 seconds are left here, and the label rounds them up to 3.
    EXPECT_EQ(level.hud.timerText->text(), "0:03");
    level.run(2.6);
    EXPECT_EQ(level.scene(), "LevelFail");
    // The level's scene has been replaced by now, so the controller is read through its static
    // instance.
    EXPECT_EQ(game::TrainController::instance->failTyepe, game::FailType::TimeOut);
    EXPECT_EQ(game::TrainController::instance->State, game::Gamestate::LevelFailed);
}

TEST(Timer, TheCountdownStillLosesTheLevelInTheFiveSecondsAfterTheLastStation) {
    TinyLevel level(TinyLevelOptions{.totalTime = 60, .totalStops = 1});
    level.frames(2);
    // Three seconds run out inside the five-second wait for the LevelComplete scene, so the loss
    // comes first even though the state already says completed.
    level.timer().timeLeft = 3.0f;
    level.controller().StationArrived(nullptr);
    EXPECT_EQ(level.controller().State, game::Gamestate::LevelCompleted);
    level.run(4);
    EXPECT_EQ(level.scene(), "LevelFail");
    EXPECT_EQ(game::TrainController::instance->failTyepe, game::FailType::TimeOut);
}

TEST(CamManager, CameraButtonCyclesViewsAndIsSilentDuringAPause) {
    TinyLevel level;
    auto& c = level.controller();
    level.frames(1);
    c.CurCamView = game::CamView::DriveView;
    const game::CamView expected[] = {game::CamView::FreeOrbit, game::CamView::EndCam,
                                      game::CamView::cabinView, game::CamView::TrackView};
    for (game::CamView view : expected) {
        c.UpdateCamIndex();
        EXPECT_EQ(c.CurCamView, view);
    }
    // The icon shows the view the next press selects.
    EXPECT_EQ(level.hud.camButton->gameObject().getComponent<tl::Image>()->sprite(), "cam_view_3");
    // The press during the pause must leave the view at TrackView, the last of the four steps
    // above.
    c.PauseGame(true);
    c.UpdateCamIndex();
    EXPECT_EQ(c.CurCamView, game::CamView::TrackView);
}
