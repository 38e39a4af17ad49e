// One-shot effects: horn, brakes, crash, interface click, doors and the crossing bell.
#include <cmath>

#include "content/audio/Generators.h"
#include "content/audio/Synth.h"

namespace content::synth {

namespace {

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(frames(seconds)), 0.0f);
}

// A pneumatic hiss from `at` seconds on: band-passed noise under an envelope (anything with
// next()).
template <class Level>
void addHiss(std::vector<float>& out, Noise& noise, double at, double centreHz, float level,
             Level envelope) {
    BandPass band(centreHz, 0.7);
    for (std::size_t i = static_cast<std::size_t>(frames(at)); i < out.size(); ++i)
        out[i] += level * band(noise.white()) * envelope.next();
}

// A low knock at `at` seconds: a sine falling into its pitch, with a short noise edge.
void addThump(std::vector<float>& out, Noise& noise, double at, double hz, float level) {
    const Wavetable sine({1.0f});
    LowPass edge(1200.0);
    Decay body(0.07), click(0.01), sag(0.02);
    double phase = 0.0;
    const int end = std::min(static_cast<int>(out.size()), frames(at + 0.4));
    for (int i = frames(at); i < end; ++i) {
        phase += hz * (1.0 + 0.6 * sag.next()) / kRate;
        out[i] += level * (sine(phase) * body.next() + 0.5f * edge(noise.white()) * click.next());
    }
}

// A struck metal body: inharmonic partials, each dying at its own rate.
struct Partial {
    double ratio;
    float level;
    double tau;
};
void addStrike(std::vector<float>& out, double at, double baseHz,
               const std::vector<Partial>& partials, float level) {
    const Wavetable sine({1.0f});
    for (const Partial& p : partials) {
        Strike envelope(0.002, p.tau);
        const int start = frames(at);
        const int end = std::min(static_cast<int>(out.size()), start + frames(p.tau * 7.0));
        const double cyclesPerFrame = baseHz * p.ratio / kRate;
        for (int i = start; i < end; ++i)
            out[i] += level * p.level * sine((i - start) * cyclesPerFrame) * envelope.next();
    }
}

} // namespace

std::vector<float> horn() {
    // A five-chime horn's chord (D♯4 F♯4 G♯4 B4 D♯5), each chime a reedy harmonic tone that
    // bends up into pitch as the air valve opens.
    const double chimes[] = {63, 66, 68, 71, 75};
    const double detune[] = {0.999, 1.0007, 0.9995, 1.0004, 1.0};
    const Wavetable reed({1.0f, 0.55f, 0.4f, 0.3f, 0.22f, 0.16f, 0.12f, 0.09f});
    std::vector<float> out = silence(1.7);
    constexpr double kHeld = 1.25;
    for (int k = 0; k < 5; ++k) {
        const double hz = midiToHz(chimes[k]) * detune[k];
        double phase = k * 0.21;
        Decay bend(0.05);
        Envelope envelope(kHeld, 0.05, 0.3, 0.85f, 0.12);
        for (float& s : out) {
            phase += hz * (1.0 - 0.03 * bend.next()) / kRate;
            s += 0.2f * reed(phase) * envelope.next();
        }
    }
    Noise noise(0x4042);
    addHiss(out, noise, 0.0, 900.0, 0.12f, Envelope(kHeld, 0.03, 0.2, 0.5f, 0.1));
    return out;
}

std::vector<float> brakeSqueal() {
    // Shoes on wheels: a wavering squeal near 2.6 kHz over the hiss of the brake pipe.
    std::vector<float> out = silence(1.8);
    Noise noise(0xB4A6);
    const Wavetable squeal({1.0f, 0.3f, 0.1f});
    const Wavetable sine({1.0f});
    LowPass drift(3.0);
    LowPass flutter(8.0);
    Envelope envelope(1.1, 0.15, 1.0, 1.0f, 0.25);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 2650.0 + 25.0 * sine(5.5 * t) + 3000.0 * drift(noise.white());
        phase += hz / kRate;
        const float level = envelope.next() * (1.0f + 6.0f * flutter(noise.white()));
        out[i] += 0.5f * squeal(phase) * level;
    }
    addHiss(out, noise, 0.0, 4500.0, 0.5f, Strike(0.01, 0.6));
    return out;
}

std::vector<float> crash() {
    // Impact: a burst of noise, a heavy low thump falling in pitch, a metallic clang, debris.
    std::vector<float> out = silence(1.6);
    Noise noise(0xC4A5);
    LowPass body(3000.0);
    const Wavetable sine({1.0f});
    Decay burst(0.12), thump(0.25), fall(0.12);
    double phase = 0.0;
    for (float& s : out) {
        phase += (35.0 + 75.0 * fall.next()) / kRate;
        s += 0.8f * body(noise.white()) * burst.next() + 0.9f * sine(phase) * thump.next();
    }
    addStrike(out, 0.005, 523.0,
              {{1.0, 1.0f, 0.9},
               {2.384, 0.7f, 0.6},
               {3.501, 0.5f, 0.5},
               {4.958, 0.35f, 0.35},
               {6.446, 0.25f, 0.3}},
              0.35f);
    for (int k = 0; k < 6; ++k) {
        const double at = 0.15 + 0.65 * noise.unit();
        BandPass rattle(800.0 + 2400.0 * noise.unit(), 2.0);
        const float level = 0.2f + 0.3f * noise.unit();
        Decay ring(0.02);
        for (int i = frames(at); i < frames(at + 0.08); ++i)
            out[i] += level * rattle(noise.white()) * ring.next();
    }
    return out;
}

std::vector<float> buttonClick() {
    std::vector<float> out = silence(0.03);
    Noise noise(0xC11C);
    HighPass edge(3000.0);
    const Wavetable sine({1.0f});
    Decay tone(0.004), tick(0.0015);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = 0.7f * sine(1800.0 * i / kRate) * tone.next() +
                 0.5f * edge(noise.white()) * tick.next();
    return out;
}

namespace {
// The door leaf sliding on its runners between `from` and `to` seconds.
void addSlide(std::vector<float>& out, Noise& noise, double from, double to, float level) {
    LowPass runner(260.0);
    const Wavetable hum({1.0f, 0.4f});
    const Wavetable sine({1.0f});
    const int start = frames(from);
    const int length = frames(to - from);
    for (int i = 0; i < length; ++i) {
        const float shape = sine(0.5 * i / length); // half a sine: in and out smoothly
        out[start + i] +=
            level * shape * (3.0f * runner(noise.white()) + 0.3f * hum(90.0 * i / kRate));
    }
}
} // namespace

std::vector<float> doorOpen() {
    // Air in, the leaf slides open, it stops against its end stop.
    std::vector<float> out = silence(1.3);
    Noise noise(0xD0A1);
    addHiss(out, noise, 0.0, 2500.0, 0.6f, Strike(0.02, 0.35));
    addSlide(out, noise, 0.15, 0.95, 0.5f);
    addThump(out, noise, 0.95, 75.0, 0.5f);
    return out;
}

std::vector<float> doorClose() {
    // A short puff, the leaf slides shut, a firmer thump, the latch, air let out.
    std::vector<float> out = silence(1.3);
    Noise noise(0xD0C1);
    addHiss(out, noise, 0.0, 2500.0, 0.45f, Strike(0.02, 0.15));
    addSlide(out, noise, 0.1, 0.8, 0.5f);
    addThump(out, noise, 0.8, 65.0, 0.8f);
    addStrike(out, 0.85, 1000.0, {{1.0, 1.0f, 0.01}, {2.7, 0.5f, 0.006}}, 0.4f);
    addHiss(out, noise, 1.0, 3500.0, 0.3f, Strike(0.02, 0.08));
    return out;
}

std::vector<float> crossingBell() {
    // A level-crossing bell struck three times a second; alternate strikes land a little
    // softer, as a real clapper does.
    std::vector<float> out = silence(3.0);
    const std::vector<Partial> bell{
        {1.0, 1.0f, 0.45}, {2.32, 0.6f, 0.3}, {4.25, 0.35f, 0.16}, {6.63, 0.2f, 0.09}};
    for (int k = 0; k < 9; ++k)
        addStrike(out, k / 3.0, 1180.0, bell, k % 2 == 0 ? 0.5f : 0.4f);
    return out;
}

std::vector<float> airBrakeRelease() {
    // The brake pipe venting: a low chuff, then a hiss whose pitch falls as the pressure drops.
    std::vector<float> out = silence(1.4);
    Noise noise(0xA1B4);
    BandPass vent(4000.0, 1.2);
    LowPass chuff(300.0);
    Strike hiss(0.02, 0.45);
    Decay puff(0.06), pressure(0.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float p = pressure.next();
        if (i % 64 == 0) vent.tune(2000.0 + 2000.0 * p);
        out[i] =
            0.7f * vent(noise.white()) * hiss.next() + 2.0f * chuff(noise.white()) * puff.next();
    }
    return out;
}

} // namespace content::synth
