/*
 * Plays the mix through SDL's queue instead of a callback. Opening starts the audio subsystem and
 * a device, and the returned object owns both until its destructor releases them. Each frame,
 * framesToMix reports how far the queue is below its target lead, and submit appends that much
 * sound.
 */
#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace tl {

namespace {

// Frames SDL hands the card at a time, and how far ahead of it the main thread keeps the
// queue: about 46 ms at 44.1 kHz, enough to ride out a slow frame at 30 frames a second.
constexpr Uint16 kCallbackFrames = 512;
constexpr int kLeadFrames = 2048;
// Two 4-byte floats, so 8 bytes per stereo frame.
constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));

class SdlAudioDevice final : public AudioDevice {
  public:
    SdlAudioDevice(SDL_AudioDeviceID id, int sampleRate, int leadFrames)
        : m_id(id), m_sampleRate(sampleRate), m_leadFrames(leadFrames) {}
    ~SdlAudioDevice() override {
        // The device must be closed before the subsystem it belongs to; the quit balances the
        // SDL_InitSubSystem call in openSdlAudioDevice.
        SDL_CloseAudioDevice(m_id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    int sampleRate() const override { return m_sampleRate; }
    bool wantsSamples() const override { return true; }
    // Elapsed time is ignored, because the queue itself shows what the card has consumed. With a
    // lead of 2048 and 1500 frames queued it asks for 548; a queue at or above the lead gives 0.
    int framesToMix(double) override {
        const int queued = static_cast<int>(SDL_GetQueuedAudioSize(m_id)) / kBytesPerFrame;
        return std::max(0, m_leadFrames - queued);
    }
    bool submit(const float* stereo, int frames, std::string& error) override {
        if (frames <= 0) return true;
        // SDL copies the data into its queue, so the caller may reuse the buffer at once.
        if (SDL_QueueAudio(m_id, stereo, static_cast<Uint32>(frames * kBytesPerFrame)) == 0)
            return true;
        error = SDL_GetError();
        return false;
    }
    std::string_view name() const override { return m_name; }
    void setName(const char* driver) { m_name = std::string("SDL ") + (driver ? driver : "?"); }

  private:
    SDL_AudioDeviceID m_id;
    int m_sampleRate;
    int m_leadFrames;
    std::string m_name;
};

} // namespace

std::unique_ptr<AudioDevice> openSdlAudioDevice(int sampleRate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("could not start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kCallbackFrames;
    want.callback = nullptr; // SDL_QueueAudio feeds the device
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        // The message is read before the subsystem is shut down, as later SDL calls may replace
        // it.
        error = std::string("could not open the sound output: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The lead covers at least three device buffers: 512 frames leave it at 2048, while 1024 raise
    // it to 3072.
    const int lead = std::max(kLeadFrames, 3 * static_cast<int>(have.samples));
    auto device = std::make_unique<SdlAudioDevice>(id, sampleRate, lead);
    device->setName(SDL_GetCurrentAudioDriver());
    // SDL opens devices paused, so nothing is heard until this call.
    SDL_PauseAudioDevice(id, 0);
    return device;
}

} // namespace tl
