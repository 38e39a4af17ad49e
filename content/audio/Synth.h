#pragma once
/// Building blocks of the game's sound synthesiser: a seeded noise source, a sine table,
/// envelopes, simple filters and clip finishing (loop seams, peak normalising).
///
/// Everything here is deterministic: no clock, no global random state. The same calls give
/// the same samples on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content::synth {

inline constexpr int kRate = 44100;
inline constexpr double kTwoPi = 6.283185307179586;

/// Seconds to a whole number of frames at kRate.
int frames(double seconds);

/// White noise from a seeded PCG32 generator.
class Noise {
  public:
    explicit Noise(std::uint64_t seed);
    /// Uniform in [-1, 1).
    float white();
    /// Uniform in [0, 1).
    float unit();

  private:
    std::uint64_t m_state;
    std::uint64_t m_increment;
};

/// One cycle of a waveform made of harmonics 1..N, looked up with linear interpolation, so an
/// oscillator costs one lookup a sample however many harmonics it has. Keep the top harmonic
/// well under half kRate at the pitches it is played at.
class Wavetable {
  public:
    /// amplitudes[n-1] and phases[n-1] (in cycles; 0 when absent) of harmonic n.
    explicit Wavetable(const std::vector<float>& amplitudes, const std::vector<float>& phases = {});
    /// The waveform at `cycles` (≥ 0; only the fraction matters).
    float operator()(double cycles) const {
        // Truncation, not std::floor: it stays inline on every target and cycles are never
        // negative.
        const double x = (cycles - static_cast<double>(static_cast<std::int64_t>(cycles))) * kSize;
        const int i = std::min(static_cast<int>(x), kSize - 1);
        const float f = static_cast<float>(x - i);
        return m_table[i] + (m_table[i + 1] - m_table[i]) * f;
    }

  private:
    static constexpr int kSize = 4096;
    std::vector<float> m_table;
};

/// An exponential fall from 1 with time constant `tau` seconds, one frame per next().
class Decay {
  public:
    explicit Decay(double tau);
    float next() {
        const auto out = static_cast<float>(m_level);
        m_level *= m_factor;
        return out;
    }

  private:
    double m_factor;
    double m_level = 1.0;
};

/// Attack–decay–sustain–release, one frame per next(), for a note held `held` seconds: a
/// linear rise over `attack`, an exponential fall toward `sustain` with time constant `decay`,
/// and once the note is let go an exponential release with time constant `release`.
class Envelope {
  public:
    Envelope(double held, double attack, double decay, float sustain, double release);
    float next() {
        if (m_frame >= m_heldFrames) {
            ++m_frame;
            return m_level * m_release.next();
        }
        if (m_frame < m_attackFrames)
            m_level = static_cast<float>(m_frame) / static_cast<float>(m_attackFrames);
        else
            m_level = m_sustain + (1.0f - m_sustain) * m_decay.next();
        ++m_frame;
        return m_level;
    }

  private:
    int m_frame = 0;
    int m_heldFrames;
    int m_attackFrames;
    float m_sustain;
    Decay m_decay;
    Decay m_release;
    float m_level = 0.0f;
};

/// A struck sound's level, one frame per next(): a quarter-sine rise over `attack` seconds
/// while falling exponentially with time constant `tau`.
class Strike {
  public:
    Strike(double attack, double tau);
    float next();

  private:
    int m_frame = 0;
    int m_attackFrames;
    Decay m_decay;
};

/// First-order low-pass at `cutoffHz`.
class LowPass {
  public:
    explicit LowPass(double cutoffHz);
    float operator()(float x);

  private:
    float m_a;
    float m_y = 0.0f;
};

/// First-order high-pass at `cutoffHz`.
class HighPass {
  public:
    explicit HighPass(double cutoffHz);
    float operator()(float x);

  private:
    float m_a;
    float m_x = 0.0f;
    float m_y = 0.0f;
};

/// Second-order band-pass (constant peak gain) at `centreHz` with quality `q`.
class BandPass {
  public:
    BandPass(double centreHz, double q);
    float operator()(float x);
    /// Moves the centre, keeping the state (for sweeps).
    void tune(double centreHz);

  private:
    double m_q;
    float m_b0 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    float m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

/// Scales the samples so the loudest one has magnitude `peak` (silence stays silent).
void normalise(std::vector<float>& samples, float peak);

/// Turns `samples` (loopFrames plus a tail of at least fadeFrames) into exactly loopFrames
/// that loop without a seam: the tail is cross-faded into the head (sin² and cos² curves,
/// which sum to 1, so content that already repeats with the loop passes through unchanged).
void closeLoop(std::vector<float>& samples, int loopFrames, int fadeFrames);

/// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

} // namespace content::synth
