// A wrong station on a real level: its "NO STOP" boards, the bot running through it, and a
// driver who stops there losing the level.
#include <gtest/gtest.h>

#include "../game/RouteLevelFixture.h"
#include "content/models/NoStopBoards.h"
#include "engine/ui/Slider.h"
#include "game/level/ParkingSpot.h"
#include "game/level/WrongStation.h"
#include "tools/Autopilot.h"

using testing_support::RouteLevel;

namespace {

// The wrong station "Marsh End" lies between the start and the one real stop.
const char* kWrongStationRoute = R"({
  "level": 1,
  "track": [{"straight": 1500}],
  "stations": [{"name": "A", "at": 60, "start": true},
               {"name": "Marsh End", "at": 640, "wrong": true, "waiting": 0},
               {"name": "C", "at": 1250}]
})";

} // namespace

TEST(AutopilotWrongStation, BoardsStandBeforeTheWrongStationOnly) {
    RouteLevel level(kWrongStationRoute);
    std::vector<float> boards;
    for (const auto& o : level.engine.scenes().active().objects())
        if (o->name() == content::models::kNoStopBoard) {
            EXPECT_NE(o->parent()->name().find("Marsh End"), std::string::npos);
            boards.push_back(o->transform().position().z);
        }
    ASSERT_EQ(boards.size(), 2u);
    // The platform starts 75 m before the stop; the first board warns well before it.
    for (float z : boards)
        EXPECT_LT(z, 640.0f - 70.0f);
    EXPECT_LT(std::min(boards[0], boards[1]),
              640.0f - 75.0f - content::models::kNoStopWarning + 1.0f);
}

TEST(AutopilotWrongStation, TheBotRunsThroughAndStopsAtTheRealStation) {
    RouteLevel level(kWrongStationRoute);
    tools::Autopilot bot(level.engine);
    float slowestThrough = 1000.0f;
    for (int i = 0; i < 60 * 300 && level.scene() == "Level1"; ++i) {
        bot.beforeFrame();
        level.frames(1);
        if (level.scene() != "Level1") break;
        const float z = level.locoZ();
        if (z > 620.0f && z < 660.0f)
            slowestThrough = std::min(slowestThrough, level.train().CurSpeed);
    }
    EXPECT_EQ(level.scene(), "LevelComplete");
    EXPECT_GT(slowestThrough, game::ParkingSpot::kStopSpeed + 5.0f);
}

TEST(AutopilotWrongStation, StoppingThereLosesTheLevel) {
    RouteLevel level(kWrongStationRoute);
    level.release();
    // A driver who misses the boards creeps into the platform, as at any stop.
    for (int i = 0; i < 60 * 400 && level.scene() == "Level1"; ++i) {
        const float target = level.locoZ() < 560.0f ? 30.0f : 8.0f;
        const bool braking = level.train().CurSpeed > target;
        level.controller().AccelSlider->setValue(
            braking ? 0.0f : 0.3f * level.controller().AccelSlider->maxValue());
        level.controller().requestBrake(game::DriveControl::BrakeButton, braking);
        level.frames(1);
    }
    EXPECT_EQ(level.scene(), "LevelFail");
    EXPECT_EQ(level.controller().failTyepe, game::FailType::WrongStation);
}
