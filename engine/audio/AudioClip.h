#pragma once
/// Sound data: a named, immutable block of samples that any number of sources can play at
/// once. Clips are shared by pointer (ClipPtr), so a scene, a copy of an object and the mixer
/// can all hold the same clip without copying its samples. They are made from floats and kept
/// in 16 bits (half the memory), each clip with its own power-of-two step: a sample is within
/// half a step of what it was made from, a step being 1/32768 of the smallest power of two at
/// or above the clip's loudest sample (96 dB below it).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tl {

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    /// The rate the game's own clips are made at and the mixer runs at, frames per second.
    static constexpr int kDefaultSampleRate = 44100;

    /// `samples` are interleaved frames (L R L R … for stereo), nominally within [-1, 1].
    /// Throws std::invalid_argument when `channels` is not 1 or 2, `sampleRate` is not in
    /// 1000..384000, the sample count is not a whole number of frames, or a sample is not finite.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    /// The source of a clip still being made, typically on a worker thread: `wait()` returns
    /// the finished clip (or throws what making it threw).
    class Making {
      public:
        virtual ~Making() = default;
        virtual ClipPtr wait() = 0;
    };
    /// A clip handed out before its samples exist: its name is known now, and everything else
    /// waits for `making` the first time it is asked for, on the thread that asks (the main
    /// thread: sources and the mixer live there). So a scene can be built, and its first
    /// frame drawn, while its sounds are still being made; the sound is the same either way.
    AudioClip(std::string name, std::unique_ptr<Making> making);
    ~AudioClip();

    const std::string& name() const { return m_name; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return made().m_channels; }
    /// Frames per second of the samples; the mixer resamples clips whose rate differs from its own.
    int sampleRate() const { return made().m_sampleRate; }
    /// Number of frames (one sample per channel each).
    std::size_t frames() const {
        const AudioClip& c = made();
        return c.m_samples.size() / static_cast<std::size_t>(c.m_channels);
    }
    /// Length in seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / sampleRate(); }
    /// Interleaved samples, channels() per frame, in steps of `step()`.
    const std::vector<std::int16_t>& steps() const { return made().m_samples; }
    /// The value of one step of `steps()`.
    float step() const { return made().m_step; }
    /// The samples as floats (a copy), channels() per frame.
    std::vector<float> samples() const;

  private:
    /// The clip that holds the samples: this one, or the one being made, once it is there.
    const AudioClip& made() const {
        if (m_made) return *m_made;
        return m_making ? finishMaking() : *this;
    }
    const AudioClip& finishMaking() const;

    std::string m_name;
    int m_channels = 1;
    int m_sampleRate = kDefaultSampleRate;
    std::vector<std::int16_t> m_samples;
    float m_step = 1.0f / 32768.0f;
    mutable std::unique_ptr<Making> m_making; // until the clip it makes is taken
    mutable ClipPtr m_made;
};

/// A shared mono clip at `sampleRate` (see the constructor for the errors it throws).
ClipPtr makeMonoClip(std::string name, std::vector<float> samples,
                     int sampleRate = AudioClip::kDefaultSampleRate);

} // namespace tl
