/*
 * Drives the engine loops of a train and the button effects of the sound manager, then reads clip,
 * pitch and volume back from the audio sources. The engine tests set CurSpeed and either call
 * TrackTheSpeed() directly or let time pass until the sound's own routine notices it. The button
 * test goes through simulated presses and needs a BGSoundManager in the scene first.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/LevelFixture.h"
#include "game/driving/TrainSound.h"
#include "game/frontend/BGSoundManager.h"
#include "tools/PlayerControls.h"

using testing_support::TinyLevel;

namespace {

// The constant samples only make the clip non-empty; the tests tell clips apart by name.
tl::ClipPtr tone(const char* name) {
    return tl::makeMonoClip(name, std::vector<float>(4410, 0.1f));
}

// Gives the tiny level's running train an engine sound (the builder puts it on the locomotive).
game::TrainSound& addSound(TinyLevel& level) {
    tl::GameObject& train = level.train().gameObject();
    tl::Scene& s = level.engine.scenes().active();
    tl::GameObject* loco = s.createObject("Locomotive", &train);
    for (const char* clip : {"idle", "moving"})
        loco->addComponent<tl::AudioSource>([&](tl::AudioSource& a) {
            a.setClip(tone(clip));
            a.setLoop(true);
        });
    return *loco->addComponent<game::TrainSound>();
}

} // namespace

TEST(TrainSound, BandsOfTheMovingLoop) {
    struct Case {
        float speed, pitch, volume;
    };
    // Each band includes its lower bound: 29.99 still plays at pitch 0.6, while 30 already plays
    // at 0.8. The pairs on either side of 30, 60 and 122 pin those edges.
    const Case cases[] = {{5.0f, 0.6f, 0.3f},   {29.99f, 0.6f, 0.3f}, {30.0f, 0.8f, 0.5f},
                          {59.99f, 0.8f, 0.5f}, {60.0f, 1.0f, 0.8f},  {121.9f, 1.0f, 0.8f},
                          {122.0f, 1.1f, 1.0f}, {300.0f, 1.1f, 1.0f}};
    TinyLevel level;
    game::TrainSound& sound = addSound(level);
    auto& train = level.train();
    for (const Case& k : cases) {
        train.CurSpeed = k.speed;
        // The direct call applies the band at once, so no frames have to run between one case and
        // the next.
        train.TrackTheSpeed();
        EXPECT_TRUE(sound.movingSource()->isPlaying()) << k.speed;
        EXPECT_FLOAT_EQ(sound.movingSource()->pitch(), k.pitch) << k.speed;
        EXPECT_FLOAT_EQ(sound.movingSource()->volume(), k.volume) << k.speed;
    }
    train.CurSpeed = 4.9f;
    train.TrackTheSpeed();
    EXPECT_FALSE(sound.movingSource()->isPlaying());
    EXPECT_TRUE(sound.idleSource()->isPlaying());
    EXPECT_FLOAT_EQ(sound.idleSource()->volume(), 0.3f);
}

TEST(TrainSound, TheRoutineRunsEverySecondFromTwoSecondsAndSparesStationActions) {
    TinyLevel level;
    game::TrainSound& sound = addSound(level);
    auto& train = level.train();
    EXPECT_FALSE(sound.movingSource()->isPlaying()) << "a train starts on the idle loop";
    EXPECT_FLOAT_EQ(sound.movingSource()->pitch(), 0.3f);
    train.CurSpeed = 40.0f;
    // The speed is already in the moving band, so the silence at 1.9 s comes from the routine's
    // late start. Its first pass falls within the next 0.2 s.
    level.run(1.9);
    EXPECT_FALSE(sound.movingSource()->isPlaying());
    level.run(0.2);
    EXPECT_TRUE(sound.movingSource()->isPlaying());
    EXPECT_FLOAT_EQ(sound.movingSource()->pitch(), 0.8f);

    // A station action: the camera director stopped the loop, the train still rolls.
    level.controller().inAction = true;
    sound.StopMovingSound();
    // Three passes of the routine fall in this time, at about 3, 4 and 5 s, and none may restart
    // the loop. Once inAction is cleared, the pass at about 6 s does.
    level.run(3.0);
    EXPECT_FALSE(sound.movingSource()->isPlaying());
    level.controller().inAction = false;
    level.run(1.0);
    EXPECT_TRUE(sound.movingSource()->isPlaying());
}

TEST(TrainSound, RainChangesTheMovingLoopForGood) {
    TinyLevel level;
    game::TrainSound& sound = addSound(level);
    sound.trainWithRain = tone("rain");
    // The loop is started before the swap so that the last check shows the new clip playing
    // without another start call.
    sound.StartMovingSound();
    sound.changeTrainSound();
    EXPECT_EQ(sound.movingSource()->clip()->name(), "rain");
    EXPECT_TRUE(sound.movingSource()->isPlaying());
}

TEST(ButtonSounds, TheHornHoldsWhilePressedAndTheDoorsAlternate) {
    TinyLevel level;
    tl::Scene& s = level.engine.scenes().active();
    tl::GameObject* o = s.createObject("BGSoundManager");
    o->addComponent<tl::AudioSource>();
    o->addComponent<tl::AudioSource>();
    o->addComponent<game::BGSoundManager>([](game::BGSoundManager& m) {
        // The order matters because effects are picked by their index in SoundClips, with the horn
        // at 0 and the door opening at 4.
        for (const char* n : {"horn", "brake", "crash", "click", "open", "close", "siren"})
            m.SoundClips.push_back(tone(n));
    });
    level.frames(1);
    auto& c = level.controller();
    c.ShowUI();
    tools::PlayerControls controls(level.engine);
    ASSERT_TRUE(controls.horn(true));
    level.frames(1);
    EXPECT_TRUE(c.soundingHorn);
    game::BGSoundManager& sounds = *game::BGSoundManager::instance;
    EXPECT_EQ(sounds.effectsSource()->clip()->name(), "horn");
    EXPECT_TRUE(sounds.effectsSource()->isPlaying());
    controls.horn(false);
    level.frames(1);
    EXPECT_FALSE(c.soundingHorn);

    c.sirenSound();
    EXPECT_EQ(sounds.effectsSource()->clip()->name(), "siren");

    // The door button sounds opening first, then closing, in turn.
    for (const char* expected : {"open", "close", "open"}) {
        // The button is made active in each round so that the tap does not depend on the state the
        // previous press left it in.
        c.DoorButton->setActive(true);
        ASSERT_TRUE(controls.tapElement("DoorButton"));
        level.frames(2); // down in one frame, up (the click) in the next
        EXPECT_EQ(sounds.effectsSource()->clip()->name(), expected);
    }
}
