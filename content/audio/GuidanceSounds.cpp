// Sounds that tell the driver how the run goes: the stop-guidance beep and steady tone, the
// wheels' clatter over rail joints and the wind of the train's own speed.
#include <cmath>

#include "content/audio/Generators.h"
#include "content/audio/Synth.h"

namespace content::synth {

namespace {
constexpr double kGuidanceHz = 1320.0; // E6: clear over the engine, under the horn's band

// A pure tone with a few soft overtones, so a small phone speaker still carries it.
float guidanceWave(double cycles) {
    static const Wavetable wave({1.0f, 0.18f, 0.08f});
    return wave(cycles);
}
} // namespace

std::vector<float> stopBeep() {
    // 60 ms: short enough that six a second stay apart.
    std::vector<float> out(static_cast<std::size_t>(frames(0.06)), 0.0f);
    Envelope envelope(0.05, 0.004, 0.05, 0.8f, 0.006);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = guidanceWave(static_cast<double>(i) * kGuidanceHz / kRate) * envelope.next();
    return out;
}

std::vector<float> stopTone() {
    // Exactly 66 cycles of 1320 Hz in 0.05 s: the loop repeats on a cycle boundary.
    const int loop = frames(66.0 / kGuidanceHz);
    std::vector<float> out(static_cast<std::size_t>(loop), 0.0f);
    for (int i = 0; i < loop; ++i)
        out[static_cast<std::size_t>(i)] = guidanceWave(static_cast<double>(i) * 66.0 / loop);
    return out;
}

std::vector<float> wheelClatter() {
    // One rail joint under one bogie: two wheelsets 2.5 m apart knock in turn, each a short
    // low thud with a metallic ring on top. At 20 m/s the second knock follows after 0.125 s.
    std::vector<float> out(static_cast<std::size_t>(frames(0.32)), 0.0f);
    Noise noise(0x7a11);
    const Wavetable sine({1.0f});
    for (double at : {0.0, 0.11}) {
        Decay body(0.035), ring(0.02), edge(0.006);
        LowPass thud(900.0);
        const int start = frames(at);
        for (int i = start; i < static_cast<int>(out.size()); ++i) {
            const double t = static_cast<double>(i - start) / kRate;
            out[static_cast<std::size_t>(i)] += 0.8f * sine(t * 95.0) * body.next() +
                                                0.25f * sine(t * 1750.0) * ring.next() +
                                                0.6f * thud(noise.white()) * edge.next();
        }
    }
    return out;
}

std::vector<float> windLoop() {
    // Rushing air: noise through two slowly breathing band-passes, 4 s long, closed on itself.
    const int loop = frames(4.0), fade = frames(0.5);
    std::vector<float> out(static_cast<std::size_t>(loop + fade), 0.0f);
    Noise noise(0x3d1d);
    BandPass low(380.0, 0.6), high(1400.0, 0.9);
    LowPass smooth(2500.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Whole cycles in the 4 s loop (0.5 Hz and 0.75 Hz), so the gusts repeat with it.
        const float gust = 0.75f + 0.25f * static_cast<float>(std::sin(kTwoPi * 0.5 * t));
        const float whistle = 0.5f + 0.5f * static_cast<float>(std::sin(kTwoPi * 0.75 * t + 1.0));
        const float n = noise.white();
        out[i] = smooth(gust * low(n) + 0.35f * whistle * high(n));
    }
    closeLoop(out, loop, fade);
    return out;
}

} // namespace content::synth
