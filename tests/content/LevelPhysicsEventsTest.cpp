// The physics re-reads only what moved, and balls (the wheels) meet static box triggers (the
// stations', checkpoints', crossings' volumes) through a grid instead of Bullet's pairs; a whole
// level must give the very same trigger and collision events, in the same steps and order, as
// re-reading every collider every step with every pair left to Bullet. The shipped Level1 played
// by the autopilot to its result screen: the reference, each of the two alone, and both.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "support/PhysicsEvents.h"
#include "tools/Autopilot.h"

namespace {

struct LevelRun {
    std::vector<std::string> events; // "frame kind phase a b"
    std::string finalScene;
};

struct Paths {
    bool incremental = true;
    bool ballTriggerIndex = true;
};

LevelRun playLevel1(Paths paths) {
    LevelRun run;
    tl::Engine engine;
    content::registerScenes(engine.scenes());
    engine.prefs().setString(game::keys::IsgameStarted, "true");
    tl::PhysicsWorld& physics = engine.system<tl::PhysicsWorld>();
    physics.setIncremental(paths.incremental);
    physics.setBallTriggerIndex(paths.ballTriggerIndex);
    testing_support::recordPhysicsEvents(engine, run.events);
    engine.scenes().loadSceneNow("Level1");
    tools::Autopilot pilot(engine);
    const auto over = [&] {
        const std::string& scene = engine.scenes().active().name();
        return scene == "LevelComplete" || scene == "LevelFail" || scene == "levelFailed";
    };
    for (int frame = 0; frame < 60 * 900 && !over(); ++frame) {
        pilot.beforeFrame();
        engine.step(1.0 / 60.0);
    }
    run.finalScene = engine.scenes().active().name();
    physics.setEventObserver(nullptr);
    return run;
}

} // namespace

TEST(LevelPhysicsEvents, ReReadingOnlyWhatMovedAndTheBallGridGiveTheSameEventsAsBullet) {
    const LevelRun reference = playLevel1({false, false});
    EXPECT_EQ(reference.finalScene, "LevelComplete");
    // Stations, limits, signals and the train's own contacts: a level has many.
    ASSERT_GT(reference.events.size(), 1000u);
    const auto wheelInTrigger = [](const std::string& e) {
        return e.find(" trigger ") != std::string::npos && e.find("Wheel") != std::string::npos;
    };
    EXPECT_TRUE(std::any_of(reference.events.begin(), reference.events.end(), wheelInTrigger));
    const Paths variants[] = {{true, false}, {false, true}, {true, true}};
    for (const Paths& paths : variants) {
        SCOPED_TRACE(
            std::string(paths.incremental ? "re-reading what moved" : "re-reading all") +
            (paths.ballTriggerIndex ? ", balls through the grid" : ", all through Bullet"));
        const LevelRun run = playLevel1(paths);
        EXPECT_EQ(run.finalScene, reference.finalScene);
        testing_support::expectSameEvents(run.events, reference.events);
    }
}
