#pragma once
/// Sound data: a named, immutable block of float samples that any number of sources can play
/// at once. Clips are shared by pointer (ClipPtr), so a scene, a copy of an object and the
/// mixer can all hold the same clip without copying its samples.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tl {

class AudioClip {
  public:
    /// The rate the game's own clips are made at and the mixer runs at, frames per second.
    static constexpr int kDefaultSampleRate = 44100;

    /// `samples` are interleaved frames (L R L R … for stereo), nominally within [-1, 1].
    /// Throws std::invalid_argument when `channels` is not 1 or 2, `sampleRate` is not in
    /// 1000..384000, the sample count is not a whole number of frames, or a sample is not finite.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return m_name; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return m_channels; }
    /// Frames per second of the samples; the mixer resamples clips whose rate differs from its own.
    int sampleRate() const { return m_sampleRate; }
    /// Number of frames (one sample per channel each).
    std::size_t frames() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    /// Length in seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / m_sampleRate; }
    /// Interleaved samples, channels() per frame.
    const std::vector<float>& samples() const { return m_samples; }

  private:
    std::string m_name;
    int m_channels;
    int m_sampleRate;
    std::vector<float> m_samples;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

/// A shared mono clip at `sampleRate` (see the constructor for the errors it throws).
ClipPtr makeMonoClip(std::string name, std::vector<float> samples,
                     int sampleRate = AudioClip::kDefaultSampleRate);

} // namespace tl
