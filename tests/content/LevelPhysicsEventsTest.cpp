// The physics re-reads only what moved; a whole level must give the very same trigger and
// collision events, in the same steps and order, as re-reading every collider every step. The
// shipped Level1 played by the autopilot to its result screen, once each way.
#include <gtest/gtest.h>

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

LevelRun playLevel1(bool incremental) {
    LevelRun run;
    tl::Engine engine;
    content::registerScenes(engine.scenes());
    engine.prefs().setString(game::keys::IsgameStarted, "true");
    tl::PhysicsWorld& physics = engine.system<tl::PhysicsWorld>();
    physics.setIncremental(incremental);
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

TEST(LevelPhysicsEvents, ReReadingOnlyWhatMovedGivesTheSameEventsAsReReadingEverything) {
    const LevelRun incremental = playLevel1(true);
    const LevelRun everything = playLevel1(false);
    EXPECT_EQ(everything.finalScene, "LevelComplete");
    EXPECT_EQ(incremental.finalScene, everything.finalScene);
    // Stations, limits, signals and the train's own contacts: a level has many.
    ASSERT_GT(everything.events.size(), 1000u);
    testing_support::expectSameEvents(incremental.events, everything.events);
}
