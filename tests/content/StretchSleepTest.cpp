// A long generated route keeps only the stretches near the trains awake, and the autopilot
// still drives it from end to end: the cells ahead wake before the train comes.
#include <gtest/gtest.h>

#include "content/BuildList.h"
#include "content/DataFile.h"
#include "content/LevelTable.h"
#include "content/TrainTable.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/track/StretchSleep.h"
#include "support/GameBinary.h"
#include "tools/GeneratedRoute.h"
#include "tools/LevelPlayCheck.h"

namespace {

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

} // namespace
