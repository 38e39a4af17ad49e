#pragma once
// Helpers for audio tests: test tones, a mix rendered into separate channels, and the
// measurements (loudness, pitch) the assertions are made on.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace audio_test {

inline constexpr int kRate = tl::AudioClip::kDefaultSampleRate;

/// A mono sine of `hz` lasting `frames` frames at `rate`.
inline tl::ClipPtr sineClip(double hz, int frames, int rate = kRate, float amplitude = 0.5f) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
    return tl::makeMonoClip("sine", std::move(s), rate);
}

/// A mono clip holding `value` in every frame: the mix then reads out the gains directly.
inline tl::ClipPtr constantClip(float value, int frames) {
    return tl::makeMonoClip("constant",
                            std::vector<float>(static_cast<std::size_t>(frames), value));
}

struct Channels {
    std::vector<float> left, right;
};

/// Renders `frames` frames of the mix and splits them into channels.
inline Channels render(tl::Audio& audio, int frames) {
    std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
    audio.renderInto(stereo.data(), frames);
    Channels c;
    for (int i = 0; i < frames; ++i) {
        c.left.push_back(stereo[2 * i]);
        c.right.push_back(stereo[2 * i + 1]);
    }
    return c;
}

inline double rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float x : s)
        sum += static_cast<double>(x) * x;
    return s.empty() ? 0.0 : std::sqrt(sum / s.size());
}

inline float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s)
        p = std::max(p, std::fabs(x));
    return p;
}

/// The frequency of a tone from its rising zero crossings (interpolated between samples).
inline double zeroCrossingHz(const std::vector<float>& s, int rate = kRate) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] <= 0.0f && s[i] > 0.0f) {
            const double at = (i - 1) + s[i - 1] / (s[i - 1] - s[i]);
            if (first < 0.0) first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return (crossings - 1) / ((last - first) / rate);
}

/// `s` under a Hann window, ready for magnitudeAt.
inline std::vector<float> hannWindowed(const std::vector<float>& s) {
    std::vector<float> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        out[i] = s[i] * static_cast<float>(
                            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (s.size() - 1)));
    return out;
}

/// Magnitude of the spectrum of `s` at `hz` (Goertzel), per sample.
inline double magnitudeAt(const std::vector<float>& s, double hz, int rate = kRate) {
    const double k = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
    double a = 0.0, b = 0.0;
    for (float x : s) {
        const double c = x + k * a - b;
        b = a;
        a = c;
    }
    return std::sqrt(std::max(0.0, a * a + b * b - k * a * b)) / s.size();
}

} // namespace audio_test
