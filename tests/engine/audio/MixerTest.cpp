// The mixer measured from rendered buffers: pitch by resampling, gains, loops, the end of a
// clip, silencing, clamping and determinism.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "AudioTestKit.h"
#include "EngineFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

using namespace audio_test;

namespace {

// One engine with its audio system, so each Mix hears just its own sources. The world has to stay
// the first member, because the audio reference is initialised from it.
struct Mix {
    testing_support::World w;
    tl::Audio& audio = w.engine.system<tl::Audio>();

    // Adds a source without starting it, so a test can set pitch or volume before calling play().
    // Looping is the default here, which keeps a tone from running out during long renders.
    tl::AudioSource* source(tl::ClipPtr clip, bool loop = true, const char* name = "source") {
        return w.object(name)->addComponent<tl::AudioSource>([&](tl::AudioSource& s) {
            s.setClip(std::move(clip));
            s.setLoop(loop);
        });
    }
};

// The heard frequency is the clip's frequency times the pitch, whatever rate the clip was made at:
// 300 Hz made at 48000 and played at pitch 1.5 is heard as 450 Hz.
struct PitchCase {
    double clipHz;
    int clipRate;
    float pitch;
    double heardHz;
};

class PitchByResampling : public testing::TestWithParam<PitchCase> {};

TEST_P(PitchByResampling, ShiftsFrequencyAndSpeed) {
    const PitchCase c = GetParam();
    Mix m;
    // One second at the clip's own rate holds a whole number of cycles of these tones, so the loop
    // seam does not disturb the zero crossings.
    tl::AudioSource* tone = m.source(sineClip(c.clipHz, c.clipRate, c.clipRate));
    tone->setPitch(c.pitch);
    tone->play();
    // The tolerance is 0.2 percent, 0.88 Hz for a 440 Hz tone.
    EXPECT_NEAR(zeroCrossingHz(render(m.audio, kRate / 2).left), c.heardHz, c.heardHz * 0.002);

    // A one-shot clip of 0.2 s of its own time lasts 0.2 / pitch seconds of output.
    tl::AudioSource* shortTone =
        m.source(sineClip(c.clipHz, c.clipRate / 5, c.clipRate), false, "short");
    shortTone->setPitch(c.pitch);
    shortTone->play();
    // At pitch 2 this is 0.1 s, or 4410 frames. The two renders below stop 20 frames before and 20
    // frames after that point; they are there to advance playback, and their samples are dropped.
    const int heardFrames = static_cast<int>(0.2 / c.pitch * kRate);
    render(m.audio, heardFrames - 20);
    EXPECT_TRUE(shortTone->isPlaying());
    render(m.audio, 40);
    EXPECT_FALSE(shortTone->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, PitchByResampling,
                         testing::Values(PitchCase{440, kRate, 1.0f, 440},
                                         PitchCase{440, kRate, 2.0f, 880}, // an octave up
                                         PitchCase{440, kRate, 0.5f, 220},
                                         PitchCase{440, kRate, 1.1f, 484},
                                         PitchCase{440, 22050, 1.0f, 440}, // clip's own rate
                                         PitchCase{300, 48000, 1.5f, 450}));

// The expected ratio is the product of the two volumes after clamping: 0.3 * 0.5 = 0.15, while a
// volume of 4 counts as 1.
struct GainCase {
    float volume;
    float listenerVolume;
    double expectedRatio;
};

class Gains : public testing::TestWithParam<GainCase> {};

TEST_P(Gains, ScaleTheLoudness) {
    const GainCase c = GetParam();
    Mix m;
    tl::AudioSource* tone = m.source(sineClip(441, kRate));
    tone->setVolume(c.volume);
    m.audio.setListenerVolume(c.listenerVolume);
    tone->play();
    const Channels out = render(m.audio, 4410);
    // The RMS of a sine is its amplitude over root 2, here about 0.354. Dividing by it leaves the
    // gain alone.
    const double fullScaleRms = 0.5 / std::sqrt(2.0); // the clip's own sine
    EXPECT_NEAR(rms(out.left) / fullScaleRms, c.expectedRatio, 0.005);
    EXPECT_NEAR(rms(out.right) / fullScaleRms, c.expectedRatio, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gains,
                         testing::Values(GainCase{1.0f, 1.0f, 1.0}, GainCase{0.5f, 1.0f, 0.5},
                                         GainCase{1.0f, 0.25f, 0.25}, GainCase{0.3f, 0.5f, 0.15},
                                         GainCase{4.0f, 1.0f, 1.0}, // clamped to 1
                                         GainCase{1.0f, 0.0f, 0.0}));

TEST(Mixer, VolumeChangesGlideOverOneBlockInsteadOfJumping) {
    Mix m;
    tl::AudioSource* tone = m.source(constantClip(1.0f, kRate));
    tone->play();
    // Settles the gain at 1 first, so that the next block has a known value to glide from.
    render(m.audio, 64);
    tone->setVolume(0.0f);
    const Channels glide = render(m.audio, 64);
    // The gain drops by 1/64 per frame and reaches its target on the block's last frame: 63/64 at
    // frame 0, 32/64 at frame 31 and 0 at frame 63.
    EXPECT_NEAR(glide.left.front(), 63.0f / 64.0f, 1e-4f);
    EXPECT_NEAR(glide.left[31], 0.5f, 1e-4f);
    EXPECT_NEAR(glide.left.back(), 0.0f, 1e-4f);
    // The glide is over, so this block must be exactly silent from its first frame.
    EXPECT_EQ(peak(render(m.audio, 64).left), 0.0f);
}

TEST(Mixer, LoopWrapsWithoutAGapAtAnyPitch) {
    // 44 whole cycles of a 441 Hz tone (100 frames a cycle): looped, it must read as one
    // unbroken sine, also when resampled so that the seam falls between samples.
    for (float pitch : {1.0f, 1.5f, 0.75f}) {
        Mix m;
        tl::AudioSource* tone = m.source(sineClip(441, 4400));
        tone->setPitch(pitch);
        tone->play();
        // 13323 output frames cross the seam several times at each pitch: at 0.75 they read about
        // 9992 clip frames, two seams, and at 1.5 about 19984, four seams.
        const Channels out = render(m.audio, 3 * 4400 + 123);
        float worst = 0.0f;
        for (std::size_t i = 0; i < out.left.size(); ++i) {
            // One cycle is 100 clip frames and each output frame moves on by `pitch` of them, so
            // the phase is pitch * i / 100 cycles. A gap or a repeated frame at a seam would shift
            // everything after it and show up in `worst`.
            const double ideal = 0.5 * std::sin(2.0 * std::numbers::pi * pitch * i / 100.0);
            worst = std::max(worst, std::fabs(out.left[i] - static_cast<float>(ideal)));
        }
        EXPECT_LT(worst, 2e-3f) << "pitch " << pitch;
        EXPECT_TRUE(tone->isPlaying());
    }
}

TEST(Mixer, AClipThatDoesNotLoopEndsInSilenceAndRewinds) {
    Mix m;
    tl::AudioSource* tone = m.source(sineClip(441, 1000), false);
    tone->play();
    const Channels out = render(m.audio, 1500);
    EXPECT_GT(peak({out.left.begin(), out.left.begin() + 1000}), 0.45f);
    // Exactly zero from frame 1000 on: neither a tail nor a wrapped start of the clip may follow
    // the last sample.
    EXPECT_EQ(peak({out.left.begin() + 1000, out.left.end()}), 0.0f);
    EXPECT_FALSE(tone->isPlaying());
    // Ending by itself rewinds, so the time reads 0 and not the clip's length.
    EXPECT_EQ(tone->time(), 0.0);
}

// Muting and zero volume hide a sound that keeps running, while pausing stops its clock. Code that
// swaps one for the other changes where the sound comes back.
TEST(Mixer, SilencersEitherKeepOrHoldThePlayPosition) {
    struct Case {
        const char* what;
        void (*silence)(tl::Audio&, tl::AudioSource&);
        bool advances;
    };
    const Case cases[] = {
        {"global mute", [](tl::Audio& a, tl::AudioSource&) { a.setMuted(true); }, true},
        {"source mute", [](tl::Audio&, tl::AudioSource& s) { s.setMute(true); }, true},
        {"listener volume 0", [](tl::Audio& a, tl::AudioSource&) { a.setListenerVolume(0); }, true},
        {"global pause", [](tl::Audio& a, tl::AudioSource&) { a.setPaused(true); }, false},
        {"source pause", [](tl::Audio&, tl::AudioSource& s) { s.pause(); }, false},
    };
    for (const Case& c : cases) {
        Mix m;
        tl::AudioSource* tone = m.source(sineClip(441, kRate));
        tone->play();
        // Applied before the first block is rendered, so there is no earlier gain to glide down
        // from and the peak can be exactly 0.
        c.silence(m.audio, *tone);
        const Channels out = render(m.audio, 4410);
        EXPECT_EQ(peak(out.left), 0.0f) << c.what;
        EXPECT_EQ(peak(out.right), 0.0f) << c.what;
        // 4410 frames are 0.1 s of playback for the cases that advance.
        EXPECT_DOUBLE_EQ(tone->time(), c.advances ? 0.1 : 0.0) << c.what;
    }
}

TEST(Mixer, PausedSourceResumesWhereItStopped) {
    Mix m;
    tl::AudioSource* tone = m.source(sineClip(441, kRate));
    tone->play();
    render(m.audio, 4410);
    tone->pause();
    EXPECT_FALSE(tone->isPlaying());
    render(m.audio, 4410);
    tone->play();
    EXPECT_TRUE(tone->isPlaying());
    render(m.audio, 4410);
    // Three renders of 0.1 s, with the middle one paused, leave 0.2 s on the source. A second
    // play() after pause() resumes; a restart would give 0.1.
    EXPECT_DOUBLE_EQ(tone->time(), 0.2);
}

TEST(Mixer, SumsSourcesAndClampsTheResult) {
    Mix m;
    tl::AudioSource* a = m.source(sineClip(441, kRate, kRate, 0.2f), true, "a");
    tl::AudioSource* b = m.source(sineClip(441, kRate, kRate, 0.3f), true, "b");
    a->play();
    b->play();
    // Both tones have the same frequency and start together, so their peaks line up and add: 0.2 +
    // 0.3.
    EXPECT_NEAR(peak(render(m.audio, 4410).left), 0.5f, 1e-3f);

    // Four tones of 0.9 in step reach 3.6. The two quiet ones still playing can take off 0.5 at
    // most, so the sum goes far beyond 1 and the output must stop at exactly 1.
    for (int i = 0; i < 4; ++i)
        m.source(sineClip(441, kRate, kRate, 0.9f), true, "loud")->play();
    const Channels loud = render(m.audio, 4410);
    EXPECT_EQ(peak(loud.left), 1.0f);
    EXPECT_EQ(peak(loud.right), 1.0f);
}

TEST(Mixer, StereoClipsPlayTheirChannelsStraightThroughIn2D) {
    Mix m;
    std::vector<float> frames;
    for (int i = 0; i < 4410; ++i) {
        // Samples are interleaved, left then right. The right channel holds zeros, so anything
        // heard there has leaked from the left.
        frames.push_back(0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * i / 100.0)));
        frames.push_back(0.0f);
    }
    auto leftOnly = std::make_shared<const tl::AudioClip>("left", 2, kRate, frames);
    m.source(leftOnly)->play();
    const Channels out = render(m.audio, 4410);
    EXPECT_NEAR(rms(out.left), 0.5 / std::sqrt(2.0), 1e-3);
    EXPECT_EQ(peak(out.right), 0.0f);
}

// Clips are kept in 16 bits: each sample within half a step of what it was made from, the
// step 1/32768 of the power of two at or above the loudest sample, and the mix of a clip at
// pitch 1 and full volume is those samples.
TEST(Mixer, ClipsKeepTheirSamplesToSixteenBits) {
    // The expected step for the quiet clip is the same as for full scale, not a finer one. A peak
    // of 3 takes the range up to 4, so its step is four times as large.
    const struct {
        const char* what;
        float scale;
        float step;
    } cases[] = {{"quiet", 0.01f, 1.0f / 32768.0f},
                 {"full scale", 1.0f, 1.0f / 32768.0f},
                 {"louder than full scale", 3.0f, 4.0f / 32768.0f}};
    for (const auto& c : cases) {
        std::vector<float> made;
        for (int i = 0; i < 2000; ++i)
            made.push_back(c.scale * static_cast<float>(std::sin(i * 0.37) * std::cos(i * 0.011)));
        // The products above need not reach the full scale, so both extremes are added by hand.
        // They fix the loudest sample, and with it the step, and they test the top of the range.
        made.push_back(c.scale);
        made.push_back(-c.scale);
        const tl::ClipPtr clip = tl::makeMonoClip("kept", made);
        EXPECT_EQ(clip->step(), c.step) << c.what;
        const std::vector<float> kept = clip->samples();
        ASSERT_EQ(kept.size(), made.size()) << c.what;
        float worst = 0.0f;
        for (std::size_t i = 0; i < made.size(); ++i)
            worst = std::max(worst, std::fabs(kept[i] - made[i]));
        EXPECT_LE(worst, c.step) << c.what; // half a step, or one at the very top
        // The clip with peak 3 is left out because the mix clamps at 1 and could not return its
        // samples.
        if (c.scale <= 1.0f) {
            Mix m;
            tl::AudioSource* s = m.source(clip, false);
            // A spatial blend of 0 keeps distance and direction out of the gain, so the samples
            // come through as they are.
            s->setSpatialBlend(0.0f);
            s->play();
            const Channels out = render(m.audio, static_cast<int>(made.size()));
            for (std::size_t i = 0; i < 64; ++i)
                EXPECT_NEAR(out.left[i], kept[i], 1e-6f) << c.what << " frame " << i;
        }
    }
    // These values are whole numbers of steps, 0.25 being 8192 of them and -0.5 being 16384, so
    // nothing is lost in rounding.
    EXPECT_EQ(tl::makeMonoClip("exact", {0.0f, 0.25f, -0.5f})->samples(),
              (std::vector<float>{0.0f, 0.25f, -0.5f}));
}

TEST(Mixer, SameScriptGivesTheSameBytes) {
    // Each call builds its own world, so any difference between two runs would come from state
    // outside it or from uninitialised data.
    auto run = [] {
        Mix m;
        m.w.object("ears")->addComponent<tl::AudioListener>();
        tl::AudioSource* a = m.source(sineClip(300, 5000));
        a->setSpatialBlend(0.7f);
        a->setPitch(1.37f);
        a->play();
        tl::AudioSource* b = m.source(sineClip(523, 3000), false, "b");
        b->play();
        std::vector<float> all;
        for (int block = 0; block < 12; ++block) {
            // The position changes between blocks, which brings changing distance and direction
            // gains into the comparison.
            a->transform().setPosition({std::sin(block * 0.5f) * 8.0f, 0.0f, 3.0f});
            // Source b's own clip of 3000 frames ended during block 2, so this one-shot starts on
            // a source that is otherwise finished.
            if (block == 4) b->playOneShot(sineClip(777, 2000), 0.6f);
            const Channels c = render(m.audio, 1024);
            all.insert(all.end(), c.left.begin(), c.left.end());
            all.insert(all.end(), c.right.begin(), c.right.end());
        }
        return all;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes because == on floats would take 0.0 and -0.0 as equal.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST(Mixer, AdvancingWithoutSamplesMatchesMixingFrameForFrame) {
    // The silent device only advances; sources must loop and end on the same frames as when mixed.
    Mix mixed, advanced;
    // The odd clip lengths and pitches put the seam and the end between output frames, where two
    // ways of counting would be most likely to drift apart.
    auto setUp = [](Mix& m) {
        tl::AudioSource* loop = m.source(sineClip(441, 3001));
        loop->setPitch(1.29f);
        loop->play();
        tl::AudioSource* once = m.source(sineClip(441, 9000), false, "once");
        once->setPitch(0.83f);
        once->play();
        return std::pair{loop, once};
    };
    auto [mixedLoop, mixedOnce] = setUp(mixed);
    auto [advancedLoop, advancedOnce] = setUp(advanced);
    // The 5000-frame block moves the loop by 6450 clip frames, more than two laps of 3001, so
    // several wraps in one call are covered. The single clip lasts 9000 / 0.83, about 10843
    // frames, and so ends inside the 4000-frame block.
    for (int block : {735, 736, 735, 5000, 735, 4000, 1}) {
        render(mixed.audio, block);
        advanced.audio.advance(block);
        // Exact equality is intended: both ways must step the position with the same arithmetic,
        // since even a tiny rounding difference could end a clip one frame apart.
        EXPECT_EQ(mixedLoop->time(), advancedLoop->time());
        EXPECT_EQ(mixedOnce->isPlaying(), advancedOnce->isPlaying());
        EXPECT_EQ(mixedOnce->time(), advancedOnce->time());
    }
    EXPECT_FALSE(mixedOnce->isPlaying());
}

// A clip handed out while it is still being made: nothing waits until the samples are needed,
// and then it mixes exactly as the finished clip does.
class CountedMaking : public tl::AudioClip::Making {
  public:
    // A null clip stands for a making that fails. The counter is held by reference and has to
    // outlive the clip that owns this object.
    CountedMaking(tl::ClipPtr clip, int& waits) : m_clip(std::move(clip)), m_waits(waits) {}
    tl::ClipPtr wait() override {
        ++m_waits;
        if (!m_clip) throw std::runtime_error("the synthesiser failed");
        return m_clip;
    }

  private:
    tl::ClipPtr m_clip;
    int& m_waits;
};

TEST(Mixer, AClipStillBeingMadeWaitsAtItsFirstUseAndMixesLikeTheFinishedClip) {
    const tl::ClipPtr finished = sineClip(440.0, kRate / 2);
    int waits = 0;
    const auto later = std::make_shared<const tl::AudioClip>(
        "later", std::make_unique<CountedMaking>(finished, waits));
    // The name is given at construction, so reading it needs no finished samples.
    EXPECT_EQ(later->name(), "later");
    Mix made, making;
    made.source(finished)->play();
    making.source(later)->play();
    EXPECT_EQ(waits, 0); // handed to a source and started, still not waited for
    const Channels a = render(made.audio, 4096), b = render(making.audio, 4096);
    // The render is the first use of the samples and the one moment that waits.
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    // The length comes from the finished clip, already at hand after the render, so asking for it
    // must not wait a second time.
    EXPECT_EQ(later->frames(), finished->frames());
    EXPECT_EQ(waits, 1); // once only

    int failedWaits = 0;
    const tl::AudioClip broken("broken", std::make_unique<CountedMaking>(nullptr, failedWaits));
    // An error in the making comes out of the call that first needs the samples, not out of the
    // constructor.
    EXPECT_THROW(broken.samples(), std::runtime_error);
}

} // namespace
