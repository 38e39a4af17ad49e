/*
 * Keeps a source's settings and playback state, and turns them into sound one block at a time.
 * Setters only store checked values; mixBlock reads them, computes the gains and advances the clip
 * and the one-shots through mixVoice. Enabling registers the source with the Audio system, and
 * disabling stops and removes it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/scene/Engine.h"

namespace tl {

namespace {

float finiteOrThrow(float value, const char* what) {
    if (!std::isfinite(value))
        throw std::invalid_argument(std::string("AudioSource: ") + what + " must be finite");
    return value;
}
} // namespace

void AudioSource::setClip(ClipPtr clip) {
    // Stopping on a change, which also drops the one-shots, keeps the rule that a playing source
    // has a clip; mixBlock dereferences m_clip relying on it. Setting the same clip again leaves
    // playback alone.
    if (clip != m_clip) stop();
    m_clip = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    m_volume = std::clamp(finiteOrThrow(volume, "volume"), 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    m_pitch = std::clamp(finiteOrThrow(pitch, "pitch"), 0.0f, 3.0f);
}

void AudioSource::setSpatialBlend(float blend) {
    m_spatial.spatialBlend = std::clamp(finiteOrThrow(blend, "spatial blend"), 0.0f, 1.0f);
}

void AudioSource::setMinDistance(float metres) {
    m_spatial.minDistance = std::max(0.0f, finiteOrThrow(metres, "min distance"));
}

void AudioSource::setMaxDistance(float metres) {
    m_spatial.maxDistance = std::max(0.0f, finiteOrThrow(metres, "max distance"));
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || !m_clip) return;
    // A paused clip resumes where it was. If only one-shots were paused, they resume and the clip
    // starts from 0. Calling this on a clip already playing restarts it.
    if (m_play.paused) {
        m_play.paused = false;
        if (m_play.playing) return;
    }
    m_play.position = 0;
    m_play.playing = true;
}

void AudioSource::stop() {
    m_play.playing = false;
    m_play.paused = false;
    m_play.position = 0;
    m_play.oneShots.clear();
    m_play.hasLastGains = false;
}

void AudioSource::pause() {
    // A silent source cannot be paused, so a later play() or one-shot is not held back by a stale
    // pause.
    if (sounding()) m_play.paused = true;
}

void AudioSource::unPause() {
    m_play.paused = false;
}

double AudioSource::time() const {
    if (!m_clip) return 0.0;
    return static_cast<double>(m_play.position) / kClipPositionScale / m_clip->sampleRate();
}

void AudioSource::setTime(double seconds) {
    if (!std::isfinite(seconds)) throw std::invalid_argument("AudioSource: time must be finite");
    if (!m_clip) return;
    // Seeking to the full length puts the position at the end: the next mixed block then finishes
    // a single play or wraps a loop to 0. A fresh play() resets the position, so seek after it.
    const double frames = std::clamp(seconds, 0.0, m_clip->length()) * m_clip->sampleRate();
    m_play.position = static_cast<ClipPosition>(frames * kClipPositionScale);
}

void AudioSource::playOneShot(ClipPtr clip, float volumeScale) {
    // Bad arguments throw even when the source is disabled, because both checks come before the
    // active test.
    if (!clip) throw std::invalid_argument("AudioSource: playOneShot needs a clip");
    const float scale = std::max(0.0f, finiteOrThrow(volumeScale, "one-shot volume"));
    if (!isActiveAndEnabled()) return;
    m_play.oneShots.push_back(OneShot{std::move(clip), scale, 0});
}

void AudioSource::onEnable() {
    engine().system<Audio>().add(*this);
    if (m_playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    // Unlike onEnable, this tolerates a missing Audio system by looking it up and testing for
    // null.
    if (Audio* audio = engine().findSystem<Audio>()) audio->remove(*this);
}

void AudioSource::mixBlock(float* stereo, int frames, const ListenerPose& listener, int outputRate,
                           float groupVolume) {
    // Returning before the gains are touched keeps the last ones, so a resumed source glides on
    // from them.
    if (m_play.paused) return;
    if (!sounding()) {
        m_play.hasLastGains = false;
        return;
    }
    const StereoGains target =
        m_mute ? StereoGains{}
               : spatialGains(m_spatial, transform().position(), listener, m_volume * groupVolume);
    // The first block after silence has no earlier gains, so it starts directly at the target
    // instead of gliding from stale values.
    const StereoGains from = m_play.hasLastGains ? m_play.lastGains : target;
    m_play.lastGains = target;
    m_play.hasLastGains = true;

    if (m_play.playing) {
        const ClipPosition step = clipPositionStep(m_pitch, m_clip->sampleRate(), outputRate);
        if (!mixVoice(*m_clip, m_play.position, step, m_loop, from, target, stereo, frames)) {
            m_play.playing = false;
            m_play.position = 0;
        }
    }
    // Compacts the list in place and in order: if the middle of three shots ends, the third moves
    // to index 1 and the list shrinks to 2. One-shots pass false for looping, whatever the
    // source's own loop setting.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_play.oneShots.size(); ++i) {
        OneShot& shot = m_play.oneShots[i];
        const ClipPosition step = clipPositionStep(m_pitch, shot.clip->sampleRate(), outputRate);
        if (!mixVoice(*shot.clip, shot.position, step, false, from * shot.volumeScale,
                      target * shot.volumeScale, stereo, frames))
            continue;
        if (kept != i) m_play.oneShots[kept] = std::move(shot);
        ++kept;
    }
    m_play.oneShots.resize(kept);
}

AudioSource* playClipAtPoint(Engine& engine, ClipPtr clip, const glm::vec3& position,
                             float volume) {
    if (!clip) throw std::invalid_argument("playClipAtPoint needs a clip");
    GameObject* object = engine.scenes().active().createObject("One shot audio");
    object->transform().setPosition(position);
    AudioSource* source = object->addComponent<AudioSource>([&](AudioSource& s) {
        s.setClip(std::move(clip));
        s.setVolume(volume);
        s.setSpatialBlend(1.0f);
    });
    // Lets finishedTemporary() report true once nothing sounds, including when play() could not
    // start.
    source->m_play.destroyObjectWhenDone = true;
    source->play();
    return source;
}

} // namespace tl
