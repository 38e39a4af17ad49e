// Sources as components: their lifecycle, one-shots and temporary one-shot objects, game
// time, the device a headless engine uses, and the errors settings and clips report.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AudioTestKit.h"
#include "EngineFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

using namespace audio_test;

namespace {

// The settings go in through addComponent's callback because a source with playOnAwake is already
// playing when addComponent returns, so it needs its clip and loop flag by then.
tl::AudioSource* addSource(tl::GameObject* o, tl::ClipPtr clip, bool loop,
                           bool playOnAwake = false) {
    return o->addComponent<tl::AudioSource>([&](tl::AudioSource& s) {
        s.setClip(std::move(clip));
        s.setLoop(loop);
        s.setPlayOnAwake(playOnAwake);
    });
}

TEST(AudioSource, PlaysOnAwakeStopsWhenDisabledAndStartsOverWhenEnabledAgain) {
    testing_support::World w;
    tl::GameObject* o = w.object("engine sound");
    tl::AudioSource* s = addSource(o, sineClip(100, 2 * kRate), true, true);
    EXPECT_TRUE(s->isPlaying());
    w.frames(30);
    // 30 frames of 1/60 s, well inside the 2 s clip, so the loop has not wrapped yet.
    EXPECT_NEAR(s->time(), 0.5, 1e-9);

    o->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->play(); // an inactive source does not play
    EXPECT_FALSE(s->isPlaying());
    // Deactivating also takes the source off the audio system's list, and the refused play() must
    // not put it back.
    EXPECT_TRUE(w.engine.system<tl::Audio>().sources().empty());

    // playOnAwake acts on every activation, and the clip starts from 0 again, not from the 0.5 s
    // reached before.
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0);

    // Disabling just the component, with its object still active, stops the sound too.
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, WithoutAClipNothingPlaysAndChangingTheClipStops) {
    testing_support::World w;
    // A null clip is a valid setting; play() then does nothing and does not throw.
    tl::AudioSource* s = addSource(w.object("o"), nullptr, true);
    s->play();
    EXPECT_FALSE(s->isPlaying());
    s->setClip(sineClip(100, kRate));
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // Replacing the clip ends playback, so a caller that wants the new clip heard has to call
    // play() again.
    s->setClip(sineClip(200, kRate));
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, CopiesTakeTheSettingsButNotThePlayback) {
    testing_support::World w;
    tl::GameObject* o = w.object("o");
    tl::AudioSource* s = addSource(o, sineClip(100, kRate), true);
    s->setVolume(0.3f);
    s->setPitch(0.6f);
    s->play();
    w.frames(10);
    // playOnAwake is off here, so a copy that plays could only have taken over the original's
    // playback.
    tl::AudioSource* copy = w.engine.instantiate(*o)->getComponent<tl::AudioSource>();
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->time(), 0.0);
    EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
    EXPECT_FLOAT_EQ(copy->pitch(), 0.6f);
    // Both sources point at the same clip object; the samples are not duplicated.
    EXPECT_EQ(copy->clip(), s->clip());
    EXPECT_TRUE(copy->loop());
}

TEST(AudioSource, KeepsPlayingAtTimeScaleZeroButNotUnderTheGlobalPause) {
    testing_support::World w;
    tl::AudioSource* s = addSource(w.object("music"), sineClip(100, 10 * kRate), true, true);
    w.engine.time().setTimeScale(0.0f);
    w.frames(60);
    EXPECT_DOUBLE_EQ(s->time(), 1.0); // 60 frames of 1/60 s of real time

    w.engine.system<tl::Audio>().setPaused(true);
    w.frames(60);
    EXPECT_DOUBLE_EQ(s->time(), 1.0);
    // Under the global pause a source still counts as playing although its time stands still,
    // unlike after its own pause().
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioSource, OneShotsLayerOverTheClipAndEndOnTheirOwn) {
    testing_support::World w;
    tl::Audio& audio = w.engine.system<tl::Audio>();
    tl::AudioSource* s = addSource(w.object("effects"), constantClip(0.1f, kRate), true);
    s->play();
    s->setVolume(0.5f);
    s->playOneShot(constantClip(0.2f, 1000));
    s->playOneShot(constantClip(0.4f, 500), 0.5f);
    EXPECT_EQ(s->oneShotCount(), 2u);

    // The source's volume scales the clip and the one-shots alike. Frame 100 has all three sounds,
    // 0.5 * (0.1 + 0.2 + 0.2) = 0.25; by frame 700 the 500-frame shot is over, leaving 0.15; by
    // frame 1100 just the looping clip is left, 0.05.
    const Channels c = render(audio, 1200);
    const float step = 1.0f / 32768.0f; // clips keep 16 bits
    EXPECT_NEAR(c.left[100], 0.5f * (0.1f + 0.2f + 0.4f * 0.5f), step);
    EXPECT_NEAR(c.left[700], 0.5f * (0.1f + 0.2f), step);
    EXPECT_NEAR(c.left[1100], 0.5f * 0.1f, step);
    EXPECT_EQ(s->oneShotCount(), 0u);
    EXPECT_TRUE(s->isPlaying());

    s->playOneShot(constantClip(0.2f, 1000));
    // stop() drops the one-shots along with the clip, even those that have just started.
    s->stop();
    EXPECT_EQ(s->oneShotCount(), 0u);
}

TEST(AudioSource, OneShotsAloneDoNotCountAsPlaying) {
    testing_support::World w;
    tl::AudioSource* s = addSource(w.object("effects"), nullptr, false);
    s->playOneShot(constantClip(0.2f, 1000));
    // isPlaying() speaks for the source's own clip; a one-shot is heard without one.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_GT(peak(render(w.engine.system<tl::Audio>(), 100).left), 0.0f);
}

TEST(PlayClipAtPoint, PlaysFromItsPositionThenItsObjectIsDestroyed) {
    testing_support::World w;
    w.object("ears")->addComponent<tl::AudioListener>();
    tl::AudioSource* s =
        tl::playClipAtPoint(w.engine, constantClip(0.5f, kRate / 10), {3, 0, 0}, 0.8f);
    // The Ref turns false once the object is destroyed, which makes the checks at the end
    // possible. The plain pointer s must not be used after that.
    tl::Ref<tl::GameObject> object(&s->gameObject());
    EXPECT_EQ(object->name(), "One shot audio");
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->spatialBlend(), 1.0f);

    const Channels c = render(w.engine.system<tl::Audio>(), 256);
    EXPECT_GT(c.right.back(), c.left.back()); // to the listener's right
    // Sample 0.5, volume 0.8, a third for the distance of 3, and a gain of root 2 for a sound
    // fully to one side: about 0.189.
    EXPECT_NEAR(c.right.back(), 0.5f * 0.8f * (1.0f / 3.0f) * std::sqrt(2.0f), 1e-4f);

    w.frames(5); // 0.083 s: the clip (0.1 s) is still playing
    EXPECT_TRUE(object);
    // The 256 rendered frames already used about 0.006 s, so five frames reach 0.089 s and the
    // sixth passes the clip's 0.1 s. The object goes in that same frame.
    w.frames(1);
    EXPECT_FALSE(object);
}

TEST(AudioSource, SettingsAreClampedAndNonFiniteValuesRefused) {
    testing_support::World w;
    tl::AudioSource* s = addSource(w.object("o"), nullptr, false);
    s->setVolume(2.0f);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    // Pitch is held between 0 and 3, so a negative value gives 0 and not backward playback.
    s->setPitch(9.0f);
    EXPECT_FLOAT_EQ(s->pitch(), 3.0f);
    s->setPitch(-1.0f);
    EXPECT_FLOAT_EQ(s->pitch(), 0.0f);
    s->setSpatialBlend(-0.5f);
    EXPECT_FLOAT_EQ(s->spatialBlend(), 0.0f);
    s->setMinDistance(-3.0f);
    EXPECT_FLOAT_EQ(s->minDistance(), 0.0f);

    s->setVolume(0.4f);
    // A refused value throws before anything changes: the volume keeps its earlier 0.4.
    EXPECT_THROW(s->setVolume(std::nanf("")), std::invalid_argument);
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_THROW(s->setPitch(INFINITY), std::invalid_argument);
    EXPECT_THROW(s->setTime(NAN), std::invalid_argument);
    // A one-shot needs a clip, so null throws here, while setClip accepts it.
    EXPECT_THROW(s->playOneShot(nullptr), std::invalid_argument);
    EXPECT_THROW(tl::playClipAtPoint(w.engine, nullptr, {}), std::invalid_argument);
}

TEST(AudioSource, TimeCanBeSetWithinTheClip) {
    testing_support::World w;
    tl::AudioSource* s = addSource(w.object("o"), sineClip(100, kRate), false);
    s->play();
    s->setTime(0.25);
    EXPECT_DOUBLE_EQ(s->time(), 0.25);
    // A time past the end is cut to the clip's length, 1 s. The clip does not loop, so the next
    // frame ends it.
    s->setTime(7.0);
    EXPECT_DOUBLE_EQ(s->time(), 1.0);
    w.frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioClip, RefusesMalformedSampleData) {
    struct Case {
        int channels;
        int rate;
        std::vector<float> samples;
        const char* message;
    };
    const Case cases[] = {
        {3, 44100, {0, 0, 0}, "channels must be 1 or 2"},
        {1, 0, {0}, "sample rate 0"},
        {2, 44100, {0, 0, 0}, "not a whole number"},
        {1, 44100, {0, NAN, 0}, "sample 1 is not finite"},
    };
    // Each message must contain the reason and the clip's quoted name, so that a bad clip can be
    // found from the error alone. ADD_FAILURE is reached if the constructor accepts the data.
    for (const Case& c : cases) {
        try {
            tl::AudioClip clip("bad", c.channels, c.rate, c.samples);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("\"bad\""), std::string::npos) << e.what();
        }
    }
    const tl::AudioClip stereo("ok", 2, 22050, std::vector<float>(22050 * 2, 0.0f));
    // The length counts frames, not samples: 44100 samples in two channels are 22050 frames, 1 s
    // at that rate.
    EXPECT_EQ(stereo.frames(), 22050u);
    EXPECT_DOUBLE_EQ(stereo.length(), 1.0);
}

} // namespace
