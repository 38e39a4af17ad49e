/*
 * Supplies the plain functions that the switch templates call. A fade switch reads its target's
 * value once in start, before it writes anything, and keeps that as the full value. Each update
 * then tests the condition, moves the position with stepSkyFade and writes full value times
 * position.
 */
#include "game/ambience/SkySwitches.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace game {

bool skyConditionHolds(const tl::Sky& sky, SkyCondition condition, tl::SkyWeather type) {
    switch (condition) {
    case SkyCondition::Day:
        return sky.isDay();
    case SkyCondition::Night:
        return sky.isNight();
    case SkyCondition::Weather:
        return sky.weather() == type;
    }
    return false;
}

float stepSkyFade(float lerpTime, bool holds, float dt, float fadeTime) {
    // Returning here also keeps the division below away from a zero fadeTime.
    if (fadeTime <= 0.0f) return holds ? 1.0f : 0.0f;
    // With fadeTime 2 and dt 0.5 the step is 0.25, so a position of 0.9 clamps to 1 while the
    // condition holds and falls to 0.65 otherwise.
    const float step = dt / fadeTime;
    return std::clamp(lerpTime + (holds ? step : -step), 0.0f, 1.0f);
}

namespace detail {

float LightValue::read(const tl::Light& l) {
    return l.intensity;
}
void LightValue::write(tl::Light& l, float v) {
    l.intensity = v;
    l.setEnabled(v > 0.0f);
}

float ParticleValue::read(const tl::ParticleSystem& p) {
    return p.emissionRate;
}
void ParticleValue::write(tl::ParticleSystem& p, float v) {
    p.emissionRate = v;
}

float AudioValue::read(const tl::AudioSource& a) {
    return a.volume();
}
void AudioValue::write(tl::AudioSource& a, float v) {
    a.setVolume(v);
}

void showRenderer(tl::GameObject& object, bool show) {
    if (auto* r = object.getComponent<tl::MeshRenderer>()) r->setEnabled(show);
}

} // namespace detail

} // namespace game
