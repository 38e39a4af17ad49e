/*
 * Turns the train's rail speed into two sounds at every physics step. The wind source gets a
 * volume and pitch computed from the speed and is stopped while silent, whereas the clatter is
 * fired by distance run, added up in m_run. Off the rails the speed counts as zero, so both fade
 * out.
 */
#include "game/driving/RunningSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/rail/RailTrain.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
constexpr float kWindTop = 0.55f;     // under the engine's loudest band
constexpr float kClatterLevel = 0.7f; // at kWindFull; quieter at a crawl
} // namespace

float RunningSounds::windVolume(float speed) {
    const float x = std::clamp((std::abs(speed) - kWindFrom) / (kWindFull - kWindFrom), 0.0f, 1.0f);
    // At 22 m/s x is 0.5, giving 0.55 × 0.25, about 0.14.
    return kWindTop * x * x; // air noise grows much faster than the speed
}

float RunningSounds::windPitch(float speed) {
    return 0.8f + 0.5f * std::clamp(std::abs(speed) / kWindFull, 0.0f, 1.0f);
}

void RunningSounds::onDisable() {
    if (tl::AudioSource* s = wind.get()) s->stop();
}

void RunningSounds::fixedUpdate() {
    const tl::RailTrain* rails = gameObject().getComponent<tl::RailTrain>();
    tl::AudioSource* s = wind.get();
    if (!rails || !s) return;
    const float speed = rails->isOnRails() ? rails->speed() : 0.0f;
    const float volume = windVolume(speed);
    if (volume > 0.0f && !s->isPlaying()) s->play();
    if (volume <= 0.0f && s->isPlaying()) s->stop();
    s->setVolume(volume);
    s->setPitch(windPitch(speed));
    m_run += std::abs(speed) * engine().time().deltaTime();
    if (m_run < kJointSpacing) return;
    // Keeps the distance run past the joint, so the spacing doesn't drift. A step spanning several
    // joints counts as one.
    m_run = std::fmod(m_run, kJointSpacing);
    ++m_joints;
    if (tl::AudioSource* w = wheels.get(); w && clatter)
        w->playOneShot(clatter,
                       kClatterLevel * std::clamp(0.35f + std::abs(speed) / kWindFull, 0.0f, 1.0f));
}

} // namespace game
