// The synthesised clips: well-formed, audible, never clipping, the same bytes every time,
// loops without seams, and the musical shape the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "content/audio/SoundBank.h"
#include "engine/audio/AudioTestKit.h"

using namespace audio_test;

namespace {

// Hashes the raw bytes of the floats, so a difference in a single bit shows, which a comparison
// with a tolerance would hide. The unsigned multiplication is meant to wrap.
std::uint64_t fnv1a(const std::vector<float>& samples) {
    std::uint64_t h = 14695981039346656037ULL;
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
    for (std::size_t i = 0; i < samples.size() * sizeof(float); ++i)
        h = (h ^ bytes[i]) * 1099511628211ULL;
    return h;
}

// Copies the samples from one time in seconds up to another, the end excluded. Times index samples
// directly, which holds because the clips have one channel; both must lie within the clip.
std::vector<float> window(const tl::AudioClip& clip, double from, double to) {
    const auto& s = clip.samples();
    return {s.begin() + static_cast<long>(from * clip.sampleRate()),
            s.begin() + static_cast<long>(to * clip.sampleRate())};
}

// The strongest frequency of `s` between lo and hi Hz, in 2 Hz steps.
double dominantHz(const std::vector<float>& s, double lo, double hi) {
    // Starting below zero lets the first frequency win even in silence, and the strict comparison
    // keeps the lower of two equal peaks.
    double best = lo, bestMagnitude = -1.0;
    for (double hz = lo; hz <= hi; hz += 2.0) {
        const double m = magnitudeAt(s, hz);
        if (m > bestMagnitude) bestMagnitude = m, best = hz;
    }
    return best;
}

TEST(SoundBank, EveryClipIsAudibleWithinFullScaleAndTheSameOnEveryRun) {
    content::SoundBank bank;
    bank.makeAhead(content::clipNames()); // side by side on worker threads, compared below
    for (std::string_view name : content::clipNames()) {
        SCOPED_TRACE(std::string(name));
        const tl::ClipPtr clip = bank.get(name);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), 44100);
        EXPECT_GE(clip->length(), 0.02);
        EXPECT_LE(clip->length(), 30.0);
        EXPECT_GT(rms(clip->samples()), 0.02);
        EXPECT_LE(peak(clip->samples()), 0.95f + 0.5f / 32768.0f); // within 16 bits of it
        // A second copy is made here on the calling thread and must match the one the bank made
        // ahead, so the result may not depend on thread or order.
        EXPECT_EQ(fnv1a(content::makeClip(name)->samples()), fnv1a(clip->samples()));
        EXPECT_EQ(bank.get(name), clip); // made once, shared after
    }
}

TEST(SoundBank, LoopsRepeatWithoutASeam) {
    content::SoundBank bank;
    for (std::string_view name : content::clipNames()) {
        if (!content::clipLoops(name)) continue;
        SCOPED_TRACE(std::string(name));
        const std::vector<float>& s = bank.get(name)->samples();
        // The step from the last frame back to the first must look like any other step.
        double steps = 0.0;
        for (std::size_t i = 1; i < s.size(); ++i)
            steps += std::pow(s[i] - s[i - 1], 2.0);
        // Root mean square of the steps inside the clip; n samples have n - 1 of them.
        const double typicalStep = std::sqrt(steps / (s.size() - 1));
        // With a typical step of 0.01 a seam of up to 0.0401 passes. The small constant leaves
        // room for rounding in a very quiet loop.
        EXPECT_LT(std::fabs(s.front() - s.back()), 4.0 * typicalStep + 1e-4);
    }
}

TEST(SoundBank, ManagerTablesNameTheClipsInIndexOrderAndLoopOnlyTheBackgroundMusic) {
    content::SoundBank bank;
    // Effects are looked up by position, so inserting or swapping an entry in the order table
    // would play the wrong sound; the first, middle and last are pinned here.
    const auto effects = content::clipsInOrder(bank, content::kEffectClipOrder);
    ASSERT_EQ(effects.size(), 7u);
    EXPECT_EQ(effects[0]->name(), "Horn");
    EXPECT_EQ(effects[3]->name(), "ButtonClick");
    EXPECT_EQ(effects[6]->name(), "Siren");
    const bool musicLoops[] = {true, true, false, false};
    for (std::size_t i = 0; i < content::kMusicClipOrder.size(); ++i)
        EXPECT_EQ(content::clipLoops(content::kMusicClipOrder[i]), musicLoops[i]) << i;
    EXPECT_TRUE(content::clipLoops(content::clips::kEngineIdle));
    EXPECT_FALSE(content::clipLoops(content::clips::kBrakeLegacy));
    EXPECT_EQ(content::makeClip("BRAKE")->name(), "BRAKE");
}

TEST(SoundBank, UnknownNamesAreRefusedWithTheKnownOnes) {
    try {
        content::makeClip("Whistle");
        // Reached only if no exception came; an exception of another type escapes the handler and
        // fails the test too.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Whistle\""), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("EngineIdle"), std::string::npos);
    }
    EXPECT_THROW(content::clipLoops("Whistle"), std::invalid_argument);
    content::SoundBank bank;
    // A valid name stands before the unknown one, to show that a refused batch leaves the bank
    // able to give the valid clip whole.
    const std::string_view names[] = {content::clips::kHorn, "Whistle"};
    EXPECT_THROW(bank.makeAhead(names), std::invalid_argument);
    EXPECT_EQ(bank.get(content::clips::kHorn)->name(), "Horn") << "nothing half made";
}

TEST(SoundBank, TheHornSoundsAChordNotASingleTone) {
    const tl::ClipPtr horn = content::makeClip(content::clips::kHorn);
    // Half a second from inside the clip can separate tones about 2 Hz apart, fine enough to tell
    // the notes of a chord from each other.
    const std::vector<float> held = window(*horn, 0.3, 0.8);
    // One harmonic tone has a single peak in this octave; a chord has one per note.
    std::vector<double> magnitudes;
    // Steps of 1 Hz make entry i stand for 250 + i Hz, which the peak search below relies on.
    for (double hz = 250.0; hz <= 600.0; hz += 1.0)
        magnitudes.push_back(magnitudeAt(held, hz));
    const double strongest = *std::max_element(magnitudes.begin(), magnitudes.end());
    std::vector<double> peaks;
    // A peak must top its left neighbour, at least equal its right one, exceed a fifth of the
    // strongest and lie more than 15 Hz above the last peak kept. After one at 300 Hz, another at
    // 312 is dropped and one at 320 counts, so ripples round a note are not taken for further
    // notes.
    for (std::size_t i = 1; i + 1 < magnitudes.size(); ++i)
        if (magnitudes[i] > magnitudes[i - 1] && magnitudes[i] >= magnitudes[i + 1] &&
            magnitudes[i] > 0.2 * strongest && (peaks.empty() || 250.0 + i - peaks.back() > 15.0))
            peaks.push_back(250.0 + i);
    EXPECT_GE(peaks.size(), 3u);
}

TEST(SoundBank, CompleteJingleRisesAndFailJingleFalls) {
    const tl::ClipPtr complete = content::makeClip(content::clips::kLevelCompleteMusic);
    // The end must be well above the opening, not just a step higher: after an opening at 400 Hz
    // it has to lie over 600 Hz.
    EXPECT_GT(dominantHz(window(*complete, 1.6, 2.2), 250, 2000),
              1.5 * dominantHz(window(*complete, 0.0, 0.2), 250, 2000));
    const tl::ClipPtr fail = content::makeClip(content::clips::kLevelFailMusic);
    EXPECT_LT(dominantHz(window(*fail, 1.7, 2.4), 250, 2000),
              dominantHz(window(*fail, 0.0, 0.45), 250, 2000));
}

} // namespace
