/*
 * Checks that one sound manager lives through scene changes and that its music and effects sources
 * switch clips as asked. Both scenes of TwoScenes build a manager, so loading the second one
 * creates a rival that has to give way to the first. Tests reach the survivor through the static
 * instance.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/GameSounds.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "game/frontend/BGSoundManager.h"

namespace {

struct TwoScenes {
    TwoScenes() {
        engine.scenes().addScene("Menu", [](tl::Scene& s) { content::buildSoundManager(s); });
        engine.scenes().addScene("TrainSelection",
                                 [](tl::Scene& s) { content::buildSoundManager(s); });
        engine.scenes().loadSceneNow("Menu");
        engine.step(1.0 / 60);
    }
    int managers() {
        return static_cast<int>(engine.findObjectsOfType<game::BGSoundManager>().size());
    }
    tl::Engine engine;
};

} // namespace

TEST(BGSoundManager, OneManagerForTheRunAndTheMusicChanges) {
    TwoScenes run;
    game::BGSoundManager* first = game::BGSoundManager::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->musicSource()->isPlaying()) << "it starts with its scene's music";
    first->ChangeBGMusic(0, true);
    run.engine.scenes().loadSceneNow("TrainSelection");
    // The steps give the second scene's manager time to start, find the first one and be removed
    // before the managers are counted.
    run.engine.step(1.0 / 60);
    run.engine.step(1.0 / 60);
    EXPECT_EQ(game::BGSoundManager::instance, first);
    EXPECT_EQ(run.managers(), 1) << "the garage's copy removed itself";
    first->ChangeBGMusic(1, true);
    EXPECT_EQ(first->musicSource()->clip()->name(), "GarageMusic");
    EXPECT_TRUE(first->musicSource()->loop());
    EXPECT_TRUE(first->musicSource()->isPlaying());
    // The second argument sets looping, so the same source can go from a looping track to one that
    // plays once.
    first->ChangeBGMusic(2, false);
    EXPECT_FALSE(first->musicSource()->loop());
}

TEST(BGSoundManager, ANewEffectCutsTheOneBefore) {
    TwoScenes run;
    game::BGSoundManager& m = *game::BGSoundManager::instance;
    m.PlaySound(0);
    run.engine.step(1.0 / 60);
    tl::AudioSource& effects = *m.effectsSource();
    ASSERT_TRUE(effects.isPlaying());
    EXPECT_EQ(effects.clip()->name(), "Horn");
    // No step follows this call. One frame would already move the playback time on by about 0.017
    // s, well over the 0.001 allowed below.
    m.PlaySound(4);
    EXPECT_EQ(effects.clip()->name(), "DoorOpen");
    EXPECT_LT(effects.time(), 0.001) << "the door sound plays from its start";
    EXPECT_EQ(effects.oneShotCount(), 0u) << "the horn is not layered under it";

    m.PlaySound(9);
    EXPECT_EQ(effects.clip()->name(), "DoorOpen") << "an unknown effect leaves the playing one";
    EXPECT_TRUE(run.engine.log().hasContaining(tl::LogLevel::Error, "effect number 9"));
}
