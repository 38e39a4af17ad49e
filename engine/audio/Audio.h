#pragma once
/// The sound system of an engine: the mixer that sums every playing AudioSource into stereo,
/// the listener volume, the global mute and pause, and the output device.
///
/// Each frame (endOfFrame, after lateUpdate) it asks its device how many frames to mix for the
/// frame's real time, mixes them and hands them over, all on the main thread. Headless engines
/// (tests, --headless) keep the SilentAudioDevice they start with and never open a sound
/// output; the windowed game calls openSoundDevice(). Tests can also call renderInto directly.
///
/// The mix is deterministic: the same sources, settings and calls give the same samples, bit
/// for bit. Sources are mixed in the order they were enabled.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/Spatial.h"
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;
class AudioSource;
class AudioListener;

class Audio : public EngineSystem {
  public:
    explicit Audio(Engine& engine);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// The listener's global volume, 0 (silent) to 1; pausing the game turns it to 0.
    float listenerVolume() const { return m_listenerVolume; }
    void setListenerVolume(float volume) {
        m_listenerVolume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
    }
    /// The player's master volume, 0..1 (a value that is not finite counts as 1), over the
    /// listener volume.
    float masterVolume() const { return m_masterVolume; }
    void setMasterVolume(float volume);
    /// The player's music and effects volumes, 0..1, each scaling the sources of its group
    /// (they glide over a block like a source's own volume).
    float groupVolume(AudioGroup group) const;
    void setGroupVolume(AudioGroup group, float volume);
    /// The mute button: silences the output while sources go on playing.
    bool muted() const { return m_muted; }
    void setMuted(bool muted) { m_muted = muted; }
    /// Holds every source where it is (nothing advances, nothing is heard) until unpaused.
    bool paused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }

    /// Frames per second of the mix (the device's rate).
    int sampleRate() const { return m_device->sampleRate(); }

    /// Mixes the next `frames` frames into `stereo` (interleaved L R, 2 × frames floats,
    /// overwritten) and advances every playing source by them: sources summed (each scaled by
    /// its group's volume), then listener volume, master volume and mute applied, then clamped
    /// to [-1, 1]. While paused it writes silence and
    /// advances nothing. Temporary one-shot objects whose clip ended are queued for destruction.
    void renderInto(float* stereo, int frames);
    /// The same as renderInto without producing samples (what the silent device uses).
    void advance(int frames);

    /// Opens the system's sound output (SDL). False, keeping the silent device, with the reason
    /// in `error` when none could be opened. For the windowed game only.
    bool openSoundDevice(std::string& error);
    /// Back to the silent device, closing the sound output.
    void closeSoundDevice();
    /// Uses `device` from the next frame on (a null device means the silent one).
    void setDevice(std::unique_ptr<AudioDevice> device);
    const AudioDevice& device() const { return *m_device; }

    /// The listener heard through now (see AudioListener), or null.
    AudioListener* currentListener() const;
    /// Sources that are enabled on active objects, in mixing order.
    const std::vector<AudioSource*>& sources() const { return m_sources; }

    void endOfFrame() override;

  private:
    friend class AudioSource;
    void add(AudioSource& source);
    void remove(AudioSource& source);
    void mix(float* stereo, int frames);
    void destroyFinishedTemporaries();

    Engine& m_engine;
    std::unique_ptr<AudioDevice> m_device;
    std::vector<AudioSource*> m_sources;
    std::vector<float> m_block;
    float m_listenerVolume = 1.0f;
    float m_masterVolume = 1.0f;
    std::array<float, 2> m_groupVolumes{1.0f, 1.0f};
    bool m_muted = false;
    bool m_paused = false;
    bool m_reportedDeviceError = false;
};

} // namespace tl
