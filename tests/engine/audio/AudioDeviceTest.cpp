// Where the mix goes: the silent device of headless engines, a device that takes samples,
// and SDL's output opened on its dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestKit.h"
#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"

using namespace audio_test;

namespace {

TEST(AudioDevice, HeadlessEnginesStaySilentAndAdvanceByRealTime) {
    testing_support::World w;
    tl::Audio& audio = w.engine.system<tl::Audio>();
    EXPECT_FALSE(audio.device().wantsSamples());
    EXPECT_EQ(audio.device().name(), "silent");

    tl::AudioSource* s = w.object("o")->addComponent<tl::AudioSource>([](tl::AudioSource& a) {
        a.setClip(sineClip(100, 3 * kRate));
        a.setLoop(true);
        a.setPlayOnAwake(true);
    });
    w.frames(90, 1.0 / 90.0);
    w.frames(10, 0.1);
    w.frames(3, 0.5);
    EXPECT_NEAR(s->time(), 0.5, 1.5 / kRate); // 3.5 s into a 3 s loop
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioDevice, SilentDeviceCarriesFractionsOfFramesOver) {
    tl::SilentAudioDevice device(44100);
    int total = 0;
    for (int i = 0; i < 1000; ++i)
        total += device.framesToMix(1.0 / 144.0);
    EXPECT_NEAR(total, 44100 * 1000 / 144, 1);
    EXPECT_EQ(device.framesToMix(0.0), 0);
    EXPECT_EQ(device.framesToMix(-1.0), 0);
}

// A device that keeps what it is given, asking for a fixed block each frame.
class RecordingDevice final : public tl::AudioDevice {
  public:
    explicit RecordingDevice(std::vector<float>& into) : m_into(into) {}
    int sampleRate() const override { return kRate; }
    bool wantsSamples() const override { return true; }
    int framesToMix(double) override { return 512; }
    bool submit(const float* stereo, int frames, std::string&) override {
        m_into.insert(m_into.end(), stereo, stereo + 2 * frames);
        return true;
    }
    std::string_view name() const override { return "recording"; }

  private:
    std::vector<float>& m_into;
};

TEST(AudioDevice, EachFrameMixesWhatTheDeviceAsksFor) {
    testing_support::World w;
    std::vector<float> heard;
    tl::Audio& audio = w.engine.system<tl::Audio>();
    audio.setDevice(std::make_unique<RecordingDevice>(heard));
    w.object("o")->addComponent<tl::AudioSource>([](tl::AudioSource& a) {
        a.setClip(constantClip(0.25f, kRate));
        a.setPlayOnAwake(true);
    });
    w.frames(3);
    ASSERT_EQ(heard.size(), 3u * 512u * 2u);
    EXPECT_FLOAT_EQ(heard.back(), 0.25f);

    audio.setDevice(nullptr);
    EXPECT_FALSE(audio.device().wantsSamples());
}

// Tests run with SDL_AUDIODRIVER=dummy, so this opens SDL's output without a sound card.
TEST(AudioDevice, SdlOutputTakesTheMixOnTheDummyDriver) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy";
    testing_support::World w;
    tl::Audio& audio = w.engine.system<tl::Audio>();
    std::string error;
    ASSERT_TRUE(audio.openSoundDevice(error)) << error;
    EXPECT_TRUE(audio.device().wantsSamples());
    EXPECT_EQ(audio.device().name(), "SDL dummy");
    tl::AudioSource* s = w.object("o")->addComponent<tl::AudioSource>([](tl::AudioSource& a) {
        a.setClip(sineClip(440, kRate));
        a.setLoop(true);
        a.setPlayOnAwake(true);
    });
    w.frames(2);
    EXPECT_GT(s->time(), 0.0); // the lead the device keeps queued has been mixed
    EXPECT_FALSE(w.engine.log().hasContaining(tl::LogLevel::Error, "audio"));
    audio.closeSoundDevice();
    EXPECT_FALSE(audio.device().wantsSamples());
}

} // namespace
