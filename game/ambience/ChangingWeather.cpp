/*
 * Turns one random number into a weather look and applies it to the scene. The start first puts
 * the shared flag and the effect objects into a known state and finds the sun, then hands a roll
 * to applyRoll, which maps it to a look and writes the render settings and the sun light. That
 * order matters, because applyRoll only switches effects on and relies on the sun reference being
 * filled in.
 */
#include "game/ambience/ChangingWeather.h"

#include <stdexcept>
#include <string>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "game/level/TrainController.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptChangingWeatherBrightnessHigh(ChangingWeather::brightnessHigh);
} // namespace

// The tests run upwards, so each needs only its upper bound. A roll of 4 gives snow where allowed
// and evening elsewhere, so without snow evening holds four of the nine rolls, 3 to 6.
WeatherLook weatherLookOf(int roll, bool isSnow) {
    if (roll < 1 || roll > 9)
        throw std::out_of_range("weather roll " + std::to_string(roll) + " is not 1..9");
    if (roll <= 2) return WeatherLook::Rain;
    if (roll <= 4) return isSnow ? WeatherLook::Snow : WeatherLook::Evening;
    if (roll <= 6) return WeatherLook::Evening;
    return WeatherLook::ClearDay;
}

// Covers the two effect lists only; dirlight is looked up again in start.
void ChangingWeather::remapReferences(const tl::CloneMap& map) {
    for (auto& r : rain)
        map.remap(r);
    for (auto& s : snow)
        map.remap(s);
}

void ChangingWeather::hideallWeather() {
    for (auto& r : rain)
        if (r) r->setActive(false);
    for (auto& s : snow)
        if (s) s->setActive(false);
}

void ChangingWeather::EnableRain() {
    for (auto& r : rain)
        if (r) r->setActive(true);
}

void ChangingWeather::EnableSnow() {
    for (auto& s : snow)
        if (s) s->setActive(true);
}

void ChangingWeather::start() {
    auto& settings = engine().system<tl::RenderSettings>();
    settings.fogMode = tl::RenderSettings::FogMode::Exponential;
    // The flag is static and outlives the level, so a clear day in the last one would otherwise
    // still show here.
    brightnessHigh = false;
    hideallWeather();
    // Scenes spell the sun's name both ways.
    tl::GameObject* sun = engine().find("Directional light");
    if (!sun) sun = engine().find("Directional Light");
    dirlight = sun;
    // Relies on range leaving out its upper bound: a 10 would make weatherLookOf throw.
    applyRoll(engine().random().range(1, 10));
}

void ChangingWeather::applyRoll(int rollValue) {
    // Comes before any change, so a roll that throws leaves the current look untouched.
    const WeatherLook look = weatherLookOf(rollValue, isSnow);
    m_roll = rollValue;
    m_look = look;
    auto& settings = engine().system<tl::RenderSettings>();
    // Null when no sun was found or it has no Light; setSun then does nothing, while sky and fog
    // still change.
    tl::Light* light = dirlight ? dirlight->getComponent<tl::Light>() : nullptr;
    // A look whose sky the scene left unset keeps the sky it has.
    auto setSky = [&](const std::shared_ptr<tl::SkyMaterial>& sky) {
        if (sky) settings.skybox = sky;
    };
    auto setSun = [&](float intensity, glm::vec4 colour) {
        if (!light) return;
        light->intensity = intensity;
        light->color = colour;
    };
    switch (look) {
    case WeatherLook::Rain:
        EnableRain();
        setSky(RainSkybox);
        setSun(0.5f, {0.78f, 0.78f, 0.78f, 1.0f});
        settings.fogColor = {0.447f, 0.445f, 0.423f, 1.0f};
        // The train's sound component answers this by name wherever it sits on the train.
        if (TrainController* level = TrainController::instance)
            if (tl::GameObject* train = level->TrainOnTrack.get())
                train->broadcastMessage("changeTrainSound");
        break;
    case WeatherLook::Snow:
        EnableSnow();
        setSky(SnowSkybox);
        setSun(0.45f, {0.611f, 0.611f, 0.611f, 1.0f});
        settings.fogColor = {0.611f, 0.611f, 0.611f, 1.0f};
        settings.fogDensity = 0.0004f;
        break;
    case WeatherLook::Evening:
        setSky(EveningSkybox);
        setSun(0.5f, {1.0f, 0.8f, 0.5f, 1.0f});
        settings.fogColor = {0.6908f, 0.521f, 0.2f, 1.0f};
        settings.fogDensity = 0.0002f;
        break;
    case WeatherLook::ClearDay:
        // The only place that sets the flag, which colorhandling reads in its own start.
        brightnessHigh = true;
        setSky(NrmlSkyBox);
        setSun(1.0f, {0.972f, 0.964f, 0.862f, 1.0f});
        settings.fogColor = {0.717f, 0.725f, 0.729f, 1.0f};
        break;
    }
}

} // namespace game
