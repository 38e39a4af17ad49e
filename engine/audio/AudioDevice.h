#pragma once
/// Where the mix goes. The Audio system asks its device each frame how many frames to make,
/// mixes them on the main thread, and hands them over; devices never touch engine state.
///
/// - SilentAudioDevice (headless runs and tests): opens nothing and throws the sound away,
///   but asks for the frame's real time in frames, so sources advance, end and loop exactly
///   as they would with sound.
/// - The SDL device (the windowed game): SDL's own lock-protected queue (SDL_QueueAudio). The
///   main thread keeps it a small latency ahead of the sound card; SDL's callback thread only
///   drains that queue. A frame that stalls longer than the latency leaves a gap of silence
///   rather than making the mix catch up in a burst.
#include <memory>
#include <string>
#include <string_view>

namespace tl {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    /// The output rate the mix is made at, frames per second.
    virtual int sampleRate() const = 0;
    /// False for a device that discards the mix: the mixer then only advances the sources.
    virtual bool wantsSamples() const = 0;
    /// How many frames to mix after a frame that lasted `realSeconds`.
    virtual int framesToMix(double realSeconds) = 0;
    /// Takes `frames` interleaved stereo frames; false with a reason when the device refused.
    virtual bool submit(const float* stereo, int frames, std::string& error) = 0;
    virtual std::string_view name() const = 0;
};

/// Plays nothing; asks for the frame's real time in frames, carrying the fraction over.
class SilentAudioDevice final : public AudioDevice {
  public:
    explicit SilentAudioDevice(int sampleRate);
    int sampleRate() const override { return m_sampleRate; }
    bool wantsSamples() const override { return false; }
    int framesToMix(double realSeconds) override;
    bool submit(const float*, int, std::string&) override { return true; }
    std::string_view name() const override { return "silent"; }

  private:
    int m_sampleRate;
    double m_owed = 0.0; // frames of real time not yet asked for
};

/// Opens the system's default sound output through SDL (starting SDL's audio subsystem) as
/// 32-bit float stereo at `sampleRate`; SDL converts if the card wants something else. Null
/// with the reason in `error` when no output could be opened. Never call it in headless runs.
std::unique_ptr<AudioDevice> openSdlAudioDevice(int sampleRate, std::string& error);

} // namespace tl
