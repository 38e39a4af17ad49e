// The locomotive's running sounds: a diesel rumble whose many harmonics make every pitch
// change of the moving loop audible, the wheels on the rails, and rain on the roof.
#include <cmath>

#include "content/audio/Generators.h"
#include "content/audio/Synth.h"

namespace content::synth {

namespace {

constexpr double kLoopSeconds = 2.0;
constexpr double kSeamSeconds = 0.12;

// Firing rates whose engine cycle (four firings) fits the loop a whole number of times, so
// the periodic part of the sound repeats exactly at the seam.
constexpr double kIdleFiringHz = 28.0;
constexpr double kMovingFiringHz = 42.0;

// Falling harmonics with a body resonance around the 12th and fixed random phases: a rough
// exhaust pulse rather than a clean sawtooth.
Wavetable dieselTimbre() {
    Noise noise(0xD1E5E1);
    std::vector<float> amplitudes;
    std::vector<float> phases;
    for (int h = 1; h <= 56; ++h) {
        const double resonance = 1.0 + 1.2 * std::exp(-std::pow((h - 12.0) / 6.0, 2.0));
        amplitudes.push_back(static_cast<float>(std::pow(h, -0.8) * resonance));
        phases.push_back(noise.unit());
    }
    return Wavetable(amplitudes, phases);
}

struct EngineVoice {
    double firingHz;
    float rumble;  // low-passed noise under the pulses
    float clatter; // valve and injector ticks on each firing
};

// `frameCount` frames of the engine alone, driven by `noise`.
std::vector<float> engineRun(const EngineVoice& v, int frameCount, Noise& noise) {
    const Wavetable timbre = dieselTimbre();
    const Wavetable sine({1.0f});
    LowPass rumbleFilter(140.0);
    HighPass clatterFilter(2500.0);
    std::vector<float> out(static_cast<std::size_t>(frameCount));
    for (int i = 0; i < frameCount; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double firing = v.firingHz * t;
        // Uneven cylinders: the level swells once per engine cycle and twice within it.
        const float swell = 1.0f + 0.25f * sine(firing / 4.0 + 0.3) + 0.12f * sine(firing / 2.0);
        const float tone = timbre(firing) * swell;
        const float rumble = rumbleFilter(noise.white()) * 3.0f * v.rumble;
        const double sinceFiring = firing - std::floor(firing);
        const float tick =
            clatterFilter(noise.white()) * static_cast<float>(std::exp(-sinceFiring / 0.08));
        out[i] = tone * 0.25f + rumble + tick * v.clatter;
    }
    return out;
}

// Wheels over rail joints: a pair of knocks (front and rear bogie) each second of the loop.
void addRailJoints(std::vector<float>& out, Noise& noise) {
    const Wavetable sine({1.0f});
    const double knocks[] = {0.25, 0.39, 1.25, 1.39};
    for (double at : knocks) {
        BandPass ring(1700.0, 3.0);
        const int start = frames(at);
        for (int i = 0; i < frames(0.15); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const float thump = sine(65.0 * t) * static_cast<float>(std::exp(-t / 0.035));
            const float clack = ring(noise.white()) * static_cast<float>(std::exp(-t / 0.012));
            out[start + i] += 0.45f * thump + 0.9f * clack;
        }
    }
}

// Rolling noise of wheels on rail, band-limited around the rail's ring.
void addRolling(std::vector<float>& out, Noise& noise) {
    BandPass roll(650.0, 0.9);
    for (float& s : out)
        s += 0.18f * roll(noise.white());
}

std::vector<float> movingRaw(int frameCount) {
    Noise noise(0x3A11);
    std::vector<float> out = engineRun({kMovingFiringHz, 0.2f, 0.05f}, frameCount, noise);
    addRolling(out, noise);
    addRailJoints(out, noise);
    return out;
}

int loopFrames() {
    return frames(kLoopSeconds);
}
int seamFrames() {
    return frames(kSeamSeconds);
}

} // namespace

std::vector<float> engineIdleLoop() {
    Noise noise(0x1D7E);
    std::vector<float> out =
        engineRun({kIdleFiringHz, 0.15f, 0.04f}, loopFrames() + seamFrames(), noise);
    closeLoop(out, loopFrames(), seamFrames());
    return out;
}

std::vector<float> engineMovingLoop() {
    std::vector<float> out = movingRaw(loopFrames() + seamFrames());
    closeLoop(out, loopFrames(), seamFrames());
    return out;
}

std::vector<float> engineMovingInRainLoop() {
    std::vector<float> out = movingRaw(loopFrames() + seamFrames());
    Noise noise(0x7A1F);
    HighPass hissLow(1200.0);
    LowPass hissHigh(7000.0);
    LowPass gusts(1.5);
    BandPass drops(3400.0, 5.0);
    for (float& s : out) {
        const float gust = 1.0f + 40.0f * gusts(noise.white());
        const float hiss = hissHigh(hissLow(noise.white())) * 0.22f * gust;
        // Roughly 80 drops a second, each a short ring of the band-pass.
        const float impulse = noise.unit() < 80.0f / kRate ? noise.white() * 6.0f : 0.0f;
        s += hiss + drops(impulse);
    }
    closeLoop(out, loopFrames(), seamFrames());
    return out;
}

} // namespace content::synth
