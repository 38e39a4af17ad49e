/*
 * Mixes the registered sources once per frame and passes the result to the output device. The
 * device decides how many frames it needs and whether it wants samples; if not, the sources are
 * advanced with a null buffer. Both ways go through the same mix step, which also cleans up
 * finished temporary sources.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"

namespace tl {

Audio::Audio(Engine& engine)
    : m_engine(engine),
      m_device(std::make_unique<SilentAudioDevice>(AudioClip::kDefaultSampleRate)) {}

Audio::~Audio() = default;

// A source listed twice would be mixed and advanced twice per block, so a repeated add does
// nothing.
void Audio::add(AudioSource& source) {
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end())
        m_sources.push_back(&source);
}

void Audio::remove(AudioSource& source) {
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), &source), m_sources.end());
}

AudioListener* Audio::currentListener() const {
    for (AudioListener* l : m_engine.findObjectsOfType<AudioListener>())
        if (l->enabled()) return l;
    return nullptr;
}

void Audio::mix(float* stereo, int frames) {
    // Pausing leaves before the sources are touched, so they keep their positions and finished
    // temporaries wait too.
    if (frames <= 0 || m_paused) return;
    const AudioListener* listener = currentListener();
    // With no enabled listener, sources are mixed for a default pose instead of being skipped.
    const ListenerPose pose = listener ? listener->pose() : ListenerPose{};
    const int rate = sampleRate();
    for (AudioSource* s : m_sources)
        s->mixBlock(stereo, frames, pose, rate, groupVolume(s->group()));
    destroyFinishedTemporaries();
}

void Audio::renderInto(float* stereo, int frames) {
    if (frames <= 0) return;
    // Cleared before mixing because a paused mix returns without writing, and the block may hold
    // the previous frame's samples.
    std::fill(stereo, stereo + 2 * static_cast<std::size_t>(frames), 0.0f);
    mix(stereo, frames);
    const float gain = m_muted ? 0.0f : m_listenerVolume * m_masterVolume;
    // Clamps after the gain, so a loud sum can still fit: 1.5 at gain 0.5 becomes 0.75, where
    // clamping first would give 0.5.
    for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(frames); ++i)
        stereo[i] = std::clamp(stereo[i] * gain, -1.0f, 1.0f);
}

namespace {
float unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}
} // namespace

void Audio::setMasterVolume(float volume) {
    m_masterVolume = unit(volume);
}

float Audio::groupVolume(AudioGroup group) const {
    return m_groupVolumes[static_cast<std::size_t>(group)];
}

void Audio::setGroupVolume(AudioGroup group, float volume) {
    m_groupVolumes[static_cast<std::size_t>(group)] = unit(volume);
}

void Audio::advance(int frames) {
    mix(nullptr, frames);
}

void Audio::destroyFinishedTemporaries() {
    for (AudioSource* s : m_sources)
        if (s->finishedTemporary() && !s->gameObject().destroyQueued())
            m_engine.destroy(&s->gameObject());
}

void Audio::endOfFrame() {
    // Uses unscaled time, so slowing or stopping game time does not change how much sound is
    // mixed.
    const int frames = m_device->framesToMix(m_engine.time().unscaledDeltaTime());
    if (frames <= 0) return;
    if (!m_device->wantsSamples()) {
        advance(frames);
        return;
    }
    // Two floats per frame, left and right: 800 frames need 1600. The member buffer keeps its
    // storage between frames.
    m_block.resize(2 * static_cast<std::size_t>(frames));
    renderInto(m_block.data(), frames);
    std::string error;
    if (!m_device->submit(m_block.data(), frames, error) && !m_reportedDeviceError) {
        m_reportedDeviceError = true; // one line, not one per frame
        m_engine.log().error("audio: the sound output refused the mix: " + error);
    }
}

bool Audio::openSoundDevice(std::string& error) {
    std::unique_ptr<AudioDevice> device = openSdlAudioDevice(AudioClip::kDefaultSampleRate, error);
    // Returning before setDevice leaves the current device in place when opening fails.
    if (!device) return false;
    setDevice(std::move(device));
    return true;
}

void Audio::closeSoundDevice() {
    setDevice(nullptr);
}

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    m_device = device ? std::move(device)
                      : std::make_unique<SilentAudioDevice>(AudioClip::kDefaultSampleRate);
    // A new device may report its own first failure.
    m_reportedDeviceError = false;
}

} // namespace tl
