// A long generated route keeps only the stretches near the trains awake, and the autopilot
// still drives it from end to end: the cells ahead wake before the train comes, and the rules
// meet the very same trigger and collision events as on the line kept awake as built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/RouteLevelFixture.h"
#include "content/BuildList.h"
#include "content/DataFile.h"
#include "content/LevelTable.h"
#include "content/TrainTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PrefKeys.h"
#include "game/level/RouteAhead.h"
#include "game/track/SpeedZone.h"
#include "game/track/StretchSleep.h"
#include "support/GameBinary.h"
#include "support/PhysicsEvents.h"
#include "tools/Autopilot.h"
#include "tools/GeneratedRoute.h"
#include "tools/LevelPlayCheck.h"

namespace {

struct LineRun {
    std::vector<std::string> events; // "frame kind phase a b"
    std::string finalScene;
    int zones = 0;      // speed zones built
    int zonesAwake = 0; // of them active when the level's first frame begins
    int zonesWoken = 0; // of them that ever started
};

LineRun driveLine(const std::filesystem::path& folder, bool sleep) {
    LineRun run;
    ::setenv("TRACKLIGHT_DATA", (folder / "data").c_str(), 1);
    tl::EngineConfig config;
    config.dataDir = folder / (sleep ? "store-sleep" : "store-awake");
    tl::Engine engine(std::move(config));
    content::registerScenes(engine.scenes());
    engine.prefs().setString(game::keys::IsgameStarted, "true");
    testing_support::recordPhysicsEvents(engine, run.events);
    engine.scenes().loadSceneNow("Level1");
    ::unsetenv("TRACKLIGHT_DATA");
    std::vector<tl::Ref<game::SpeedZone>> zones;
    for (const auto& o : engine.scenes().active().objects())
        if (auto* zone = o->getComponent<game::SpeedZone>()) {
            zones.emplace_back(zone);
            run.zonesAwake += o->activeInHierarchy() ? 1 : 0;
        }
    run.zones = static_cast<int>(zones.size());
    if (!sleep) engine.findObjectsOfType<game::StretchSleep>().at(0)->keepAllAwake();
    tools::Autopilot pilot(engine);
    const auto over = [&] {
        const std::string& scene = engine.scenes().active().name();
        return scene != "Level1";
    };
    std::vector<bool> woken(zones.size(), false);
    for (int frame = 0; frame < 60 * 3600 && !over(); ++frame) {
        pilot.beforeFrame();
        engine.step(1.0 / 60.0);
        for (std::size_t i = 0; i < zones.size(); ++i)
            if (zones[i] && zones[i]->gameObject().activeInHierarchy()) woken[i] = true;
    }
    for (bool w : woken)
        run.zonesWoken += w ? 1 : 0;
    run.finalScene = engine.scenes().active().name();
    engine.system<tl::PhysicsWorld>().setEventObserver(nullptr);
    return run;
}

TEST(StretchSleep, TheRulesMeetTheSameEventsAsOnTheLineKeptAwake) {
    const testing_support::TestFolder folder("tracklight-stretch-events");
    tools::writeGeneratedDataFolder(folder.path() / "data", 12.5, 1);
    const LineRun asleep = driveLine(folder.path(), true);
    const LineRun awake = driveLine(folder.path(), false);
    // The far stretches' boards slept from the build on, and each woke before the train came.
    EXPECT_GT(asleep.zones, 3);
    EXPECT_LE(asleep.zonesAwake, asleep.zones / 2);
    EXPECT_EQ(asleep.zonesWoken, asleep.zones);
    EXPECT_EQ(awake.finalScene, "LevelComplete");
    EXPECT_EQ(asleep.finalScene, awake.finalScene);
    ASSERT_GT(awake.events.size(), 1000u);
    testing_support::expectSameEvents(asleep.events, awake.events);
}

TEST(StretchSleep, OnlyTheLineNearTheTrainIsAwakeAndTheBotDrivesItAll) {
    const testing_support::TestFolder folder("tracklight-stretches");
    const auto data = folder.path() / "data";
    tools::writeGeneratedDataFolder(data, 12.5, 1);

    {
        ::setenv("TRACKLIGHT_DATA", data.c_str(), 1);
        tl::EngineConfig config;
        config.dataDir = folder.path() / "store";
        tl::Engine engine(std::move(config));
        content::registerScenes(engine.scenes());
        engine.scenes().loadSceneNow("Level1");
        ::unsetenv("TRACKLIGHT_DATA");
        ASSERT_EQ(engine.scenes().lastBuildError(), "");
        engine.step(1.0 / 60.0);
        const auto sleep = engine.findObjectsOfType<game::StretchSleep>();
        ASSERT_EQ(sleep.size(), 1u);
        EXPECT_GT(sleep[0]->cellCount(), 10);
        EXPECT_GT(sleep[0]->awakeCells(), 0);
        EXPECT_LT(sleep[0]->awakeCells(), sleep[0]->cellCount() / 2);
    }

    content::DataErrors errors;
    const auto table = content::loadLevelTable(data / "levels.json", errors);
    const auto trains = content::loadShippedTrainTable(errors);
    ASSERT_TRUE(table && trains) << errors.text();
    const tools::PlaySetup setup{TRACKLIGHT_BINARY, data, &*table, &*trains};
    const tools::PlayOutcome o = tools::playLevel(setup, {1, 9});
    EXPECT_EQ(o.error, "");
    EXPECT_TRUE(o.completed) << o.fault();
    EXPECT_EQ(o.stars, 3) << o.fault();
}

// The ends of every piece stay awake: the next stop beyond a junction far down the line still
// shows from the start, though the stretches around the junction sleep.
TEST(StretchSleep, TheNextStopShowsBeyondAFarJunction) {
    testing_support::RouteLevel level(R"({
      "level": 1,
      "track": [{"straight": 7000}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "Farbrook", "at": 6500}],
      "junctions": [{"at": 4500, "way": "left", "defaultLeft": true}]
    })");
    level.run(0.5);
    const auto sleep = level.engine.findObjectsOfType<game::StretchSleep>();
    ASSERT_EQ(sleep.size(), 1u);
    ASSERT_LT(sleep[0]->awakeCells(), sleep[0]->cellCount());
    ASSERT_TRUE(game::RouteAhead::instance);
    game::RouteAhead::instance->refresh();
    ASSERT_TRUE(game::RouteAhead::instance->nextStop());
    EXPECT_EQ(game::RouteAhead::instance->nextStop()->name, "Farbrook");
    EXPECT_NEAR(game::RouteAhead::instance->nextStop()->metres, 6500.0f - 60.0f, 5.0f);
}

} // namespace
