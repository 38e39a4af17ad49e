/*
 * Provides the signal blocks the generators combine frame by frame, and the two finishing passes
 * over a whole clip. Noise, envelopes and filters advance their own state on each call, so a
 * separate voice needs its own envelope and filter objects, while a Wavetable is fixed once built
 * and can be shared. closeLoop cuts off the fade tail, so it belongs before normalise measures the
 * peak.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content::synth {

// Rounds to nearest, so a product a hair under a whole number does not lose a frame: 0.05 s gives
// 2205.
int frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// The increment is forced odd, which the generator needs for its full period.
Noise::Noise(std::uint64_t seed) : m_state(0), m_increment((seed << 1u) | 1u) {
    white();
    m_state += seed;
    white();
}

float Noise::unit() {
    const std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_increment;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // `rot` is 0 to 31; for 0 the mask makes the left shift 0 instead of an undefined 32.
    const std::uint32_t bits = (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    // Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

float Noise::white() {
    return unit() * 2.0f - 1.0f;
}

Wavetable::Wavetable(const std::vector<float>& amplitudes, const std::vector<float>& phases)
    : m_table(kSize + 1, 0.0f) {
    for (std::size_t n = 0; n < amplitudes.size(); ++n) {
        const double phase = n < phases.size() ? phases[n] : 0.0;
        const double harmonic = static_cast<double>(n + 1);
        for (int i = 0; i < kSize; ++i)
            m_table[i] += amplitudes[n] *
                          static_cast<float>(std::sin(kTwoPi * (harmonic * i / kSize + phase)));
    }
    // Interpolation reads entry i + 1, so the last step needs the first sample again.
    m_table[kSize] = m_table[0];
}

Decay::Decay(double tau) : m_factor(std::exp(-1.0 / (tau * kRate))) {}

// The attack lasts at least one frame because next() divides by it.
Envelope::Envelope(double held, double attack, double decay, float sustain, double release)
    : m_heldFrames(frames(held)), m_attackFrames(std::max(1, frames(attack))), m_sustain(sustain),
      m_decay(decay), m_release(release) {}

Strike::Strike(double attack, double tau)
    : m_attackFrames(std::max(1, frames(attack))), m_decay(tau) {}

float Strike::next() {
    // The fall runs during the attack too, so the top stays under 1: with 0.003 s and 0.5 s it is
    // about 0.994 after 132 frames.
    const float fall = m_decay.next();
    if (m_frame >= m_attackFrames) return fall;
    const double rise = std::sin(static_cast<double>(m_frame++) / m_attackFrames * kTwoPi / 4.0);
    return static_cast<float>(rise) * fall;
}

LowPass::LowPass(double cutoffHz)
    : m_a(static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kRate))) {}

float LowPass::operator()(float x) {
    m_y += m_a * (x - m_y);
    return m_y;
}

HighPass::HighPass(double cutoffHz)
    : m_a(static_cast<float>(1.0 / (1.0 + kTwoPi * cutoffHz / kRate))) {}

float HighPass::operator()(float x) {
    m_y = m_a * (m_y + x - m_x);
    m_x = x;
    return m_y;
}

BandPass::BandPass(double centreHz, double q) : m_q(q) {
    tune(centreHz);
}

// The middle feed-forward coefficient is zero in this filter, so none is stored.
void BandPass::tune(double centreHz) {
    const double w = kTwoPi * centreHz / kRate;
    const double alpha = std::sin(w) / (2.0 * m_q);
    const double a0 = 1.0 + alpha;
    m_b0 = static_cast<float>(alpha / a0);
    m_b2 = static_cast<float>(-alpha / a0);
    m_a1 = static_cast<float>(-2.0 * std::cos(w) / a0);
    m_a2 = static_cast<float>((1.0 - alpha) / a0);
}

float BandPass::operator()(float x) {
    const float y = m_b0 * x + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return y;
}

void normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // Silence or an empty clip would otherwise divide by zero.
    if (loudest <= 0.0f) return;
    const float k = peak / loudest;
    for (float& s : samples)
        s *= k;
}

void closeLoop(std::vector<float>& samples, int loopFrames, int fadeFrames) {
    if (loopFrames <= 0 || fadeFrames < 0 || fadeFrames > loopFrames ||
        samples.size() < static_cast<std::size_t>(loopFrames + fadeFrames))
        throw std::logic_error("closeLoop: the samples must hold the loop and its fade tail");
    // Frame loopFrames originally followed the loop's last frame, so blending it into frame 0
    // carries the sound across the wrap; the weight nears 1 as the fade ends, where the untouched
    // samples take over.
    for (int i = 0; i < fadeFrames; ++i) {
        const double s = std::sin((i + 0.5) / fadeFrames * (kTwoPi / 4.0));
        const auto in = static_cast<float>(s * s);
        samples[i] = samples[i] * in + samples[loopFrames + i] * (1.0f - in);
    }
    samples.resize(static_cast<std::size_t>(loopFrames));
}

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

} // namespace content::synth
