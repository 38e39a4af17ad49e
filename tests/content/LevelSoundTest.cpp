/*
 * Opens a level without a level table and judges its sound in two ways: by which sources are
 * playing and by how loud the mixed output really is. The loudness is measured by pulling samples
 * straight from the audio system, so no sound device is listened to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/LevelBuilder.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "game/driving/TrainSound.h"
#include "game/frontend/BGSoundManager.h"

namespace {

// Root mean square of the mix: a steady 0.5 gives 0.5, and silence gives 0. The buffer holds two
// samples for each frame, one per channel. `frames` must be above zero, or the mean divides by
// zero.
float loudness(tl::Engine& engine, int frames) {
    std::vector<float> mix(static_cast<std::size_t>(2 * frames));
    engine.system<tl::Audio>().renderInto(mix.data(), frames);
    double sum = 0.0;
    for (float v : mix)
        sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
}

} // namespace

TEST(LevelSound, ALevelOpensOnTheIdleEngineWithoutMenuMusic) {
    content::DataErrors errors;
    auto route = content::loadShippedRoute("Level0", errors);
    auto trains = content::loadShippedTrainTable(errors);
    ASSERT_TRUE(route && trains) << errors.text();
    tl::Engine engine;
    engine.scenes().addScene(
        "Level0", [&](tl::Scene& s) { content::buildLevelScene(s, *route, nullptr, *trains); });
    engine.scenes().loadSceneNow("Level0");
    for (int i = 0; i < 3; ++i)
        engine.step(1.0 / 60);

    ASSERT_NE(game::BGSoundManager::instance, nullptr);
    EXPECT_FALSE(game::BGSoundManager::instance->musicSource()->isPlaying());
    game::TrainSound* sound = game::TrainSound::instance;
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->idleSource()->isPlaying());
    EXPECT_FALSE(sound->movingSource()->isPlaying());
    ASSERT_NE(engine.system<tl::Audio>().currentListener(), nullptr)
        << "heard from the train's camera";
    // A source can be playing and still not be heard, so the output itself must carry sound.
    EXPECT_GT(loudness(engine, 4410), 0.01f);

    // A second effect on the manager is heard over the engine.
    const float idle = loudness(engine, 4410);
    // The idle level is measured before the effect starts, so the comparison holds whatever volume
    // the engine sound has.
    game::BGSoundManager::instance->PlaySound(0);
    EXPECT_GT(loudness(engine, 4410), idle * 1.5f);
}
