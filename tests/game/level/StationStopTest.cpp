#include <gtest/gtest.h>

#include "engine/rail/RailTrain.h"
#include "engine/ui/Slider.h"
#include "game/RouteLevelFixture.h"
#include "game/level/WrongStation.h"

using testing_support::RouteLevel;

namespace {

const char* kTwoStops = R"({
  "level": 1,
  "track": [{"straight": 1500}],
  "stations": [{"name": "A", "at": 60, "start": true}, {"name": "Wrong", "at": 500, "wrong": true},
               {"name": "B", "at": 1100}]
})";

// Metres the train has come from where it started.
float travelled(RouteLevel& level) {
    auto* train = level.controller().TrainOnTrack->getComponent<tl::RailTrain>();
    return train->distance() - train->startDistance;
}

// Holds the train near a speed (display units) with the throttle until it has come `untilMetres`
// from its start, or it has stood in a spot.
void cruise(RouteLevel& level, float speed, float untilMetres) {
    for (int i = 0; i < 60 * 240; ++i) {
        if (level.controller().inAction || level.scene() != "Level1") return;
        const float v = level.train().CurSpeed;
        level.controller().AccelSlider->setValue(v < speed ? 0.7f : 0.15f);
        level.frames(1);
        if (level.scene() != "Level1" || travelled(level) > untilMetres) return;
    }
}

// Runs up at 30, brakes to a crawl before `at` metres and creeps on to it.
void approach(RouteLevel& level, float at) {
    cruise(level, 30.0f, at - 120.0f);
    level.controller().HaltBreak();
    for (int i = 0; i < 60 * 30 && level.scene() == "Level1" && level.train().CurSpeed > 5.0f; ++i)
        level.frames(1);
    if (level.scene() == "Level1") cruise(level, 5.0f, at);
}

void stopNow(RouteLevel& level) {
    if (level.scene() != "Level1") return;
    level.controller().HaltBreak();
    for (int i = 0; i < 60 * 30 && level.scene() == "Level1" && level.train().CurSpeed > 0.1f; ++i)
        level.frames(1);
    level.frames(5);
}

} // namespace

TEST(StationStop, PassingAtTenOrMoreNeverStopsAndTheStationStaysUnserved) {
    RouteLevel level;
    level.release();
    cruise(level, 14.0f, 700.0f); // 600 m on lies the stop; the train runs through it at 14
    EXPECT_EQ(level.controller().StationsReached, 0);
    EXPECT_FALSE(level.controller().inAction);
    EXPECT_EQ(level.scene(), "Level1");
}

TEST(StationStop, StandingInTheSpotBelowTenIsAccepted) {
    RouteLevel level;
    level.release();
    approach(level, 600.0f); // the spot's centre is 600 m on
    stopNow(level);
    EXPECT_EQ(level.controller().StationsReached, 1);
    EXPECT_EQ(level.controller().State, game::Gamestate::LevelCompleted);
    EXPECT_TRUE(level.engine.log().has(tl::LogLevel::Info, "Level Finished"));
    EXPECT_TRUE(level.controller().inAction);
    level.run(5.1);
    EXPECT_EQ(level.scene(), "LevelComplete");
}

TEST(StationStop, AWrongStationLosesTheLevel) {
    RouteLevel level(kTwoStops);
    level.release();
    approach(level, 440.0f);
    stopNow(level);
    EXPECT_EQ(level.scene(), "LevelFail");
    EXPECT_EQ(game::TrainController::instance->failTyepe, game::FailType::WrongStation);
    EXPECT_EQ(game::TrainController::instance->StationsReached, 0);
}
