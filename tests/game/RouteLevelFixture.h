#pragma once
// A whole level built by the game's own level builder from a small route written in the test:
// real track, stations, trains, HUD. Result scenes are empty.
#include <stdexcept>
#include <string>

#include "EngineFixture.h"
#include "content/LevelBuilder.h"
#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace testing_support {

/// A straight line with a start station and one stop 600 m on.
inline const char* kShortRoute = R"({
  "level": 1,
  "track": [{"straight": 900}],
  "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 660}]
})";

class RouteLevel {
  public:
    explicit RouteLevel(const std::string& routeJson = kShortRoute, int selTrain = 1,
                        bool gameStarted = true, const std::string& sceneName = "Level1") {
        content::DataErrors errors;
        route = content::parseRoute(routeJson, "test.json", errors).value_or(content::RouteDef{});
        trains = content::loadShippedTrainTable(errors).value_or(content::TrainTable{});
        table =
            content::parseLevelTable(
                R"({"levels": [{"level": 1, "TotalTime": 600, "TotalStops": 1, "maxXP": 300, "Money": 100,
                                   "startStation": "A", "endStation": "B"}]})",
                "levels.json", errors)
                .value_or(content::LevelTable{});
        if (!errors.empty()) throw std::runtime_error(errors.text());
        if (gameStarted) engine.prefs().setString(game::keys::IsgameStarted, "true");
        engine.prefs().setInt(game::keys::SelTrain, selTrain);
        // A driver who has met the cab's levers before: the cab's help page would hold the game.
        engine.prefs().setInt(game::keys::CabLeversTaught, 1);
        engine.scenes().addScene(sceneName, [this](tl::Scene& s) {
            content::buildLevelScene(s, route, &table, trains);
        });
        for (const char* result : {"LevelComplete", "LevelFail", "levelFailed", "Loading", "Menu"})
            engine.scenes().addScene(result, [](tl::Scene&) {});
        engine.scenes().loadSceneNow(sceneName);
    }
    ~RouteLevel() { expectNoExceptions(engine); }

    game::TrainController& controller() { return *game::TrainController::instance; }
    game::TrainSelfControll& train() { return *game::TrainSelfControll::instance; }
    std::string scene() { return engine.scenes().active().name(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0 / 60.0);
    }
    void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Ends the start sequence at once, as the door presses would: the train is released and
    /// the controls handed back.
    void release() {
        run(1.2);
        controller().TrainOnTrack->broadcastMessage("unFreezTrain");
        controller().FinishAction();
    }

    /// Where the locomotive's collider stands along z (metres); 0 before it exists.
    float locoZ() {
        tl::GameObject* loco = engine.find("EngineCollider");
        return loco ? loco->transform().position().z : 0.0f;
    }

    content::RouteDef route;
    content::TrainTable trains;
    content::LevelTable table;
    tl::Engine engine;
};

} // namespace testing_support
