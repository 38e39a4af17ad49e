/*
 * Sets a level's fog, adds a sun where the scene has none, and builds the sky materials and the
 * two particle emitters that the weather component works with. The emitters are made first,
 * because ChangingWeather is given pointers to them along with the skies and the route's snow
 * flag. Each emitter carries a FollowViewCamera that moves it with the current camera, and its
 * particles are simulated in the emitter's own space so that they travel along.
 */
#include "content/LevelAmbience.h"

#include <memory>

#include "content/RouteFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ambience/ChangingWeather.h"

namespace content {

namespace {

constexpr float kRainAbove = 14.0f; // metres above the camera where the rain is born
// Snow drifts down slowly, so it is born all through a tall box around the camera rather than
// only above it: the air is full of flakes from the first second.
constexpr float kSnowAbove = 2.0f;
constexpr float kSnowBoxHeight = 26.0f;

// Rain and snow fall around whatever camera shows the picture, so they follow it.
class FollowViewCamera : public tl::Behaviour<FollowViewCamera> {
  public:
    float above = kRainAbove; ///< metres over the camera
    // The camera is looked up on each call, so a change of view needs no notice here. With no
    // current camera the effect stays where it was. Only the position is taken, so a tilted camera
    // does not tilt the rainfall.
    void lateUpdate() override {
        if (tl::Camera* cam = tl::Camera::current(engine()))
            transform().setPosition(cam->transform().position() + glm::vec3(0, above, 0));
    }
};

// Makes a new material on each call, with all colours opaque. Skies without a sun disc leave `sun`
// at its white default.
std::shared_ptr<tl::SkyMaterial> sky(const char* name, glm::vec3 top, glm::vec3 horizon,
                                     glm::vec3 bottom, bool sunDisc, glm::vec3 sun = glm::vec3(1)) {
    auto m = tl::SkyMaterial::make();
    m->name = name;
    m->topColor = {top, 1.0f};
    m->horizonColor = {horizon, 1.0f};
    m->bottomColor = {bottom, 1.0f};
    m->sunDisc = sunDisc;
    m->sunColor = {sun, 1.0f};
    return m;
}

tl::GameObject* rainEffect(tl::Scene& s) {
    tl::GameObject* o = s.createObject("Rain");
    o->addComponent<FollowViewCamera>();
    o->addComponent<tl::ParticleSystem>([](tl::ParticleSystem& p) {
        p.renderMode = tl::ParticleSystem::RenderMode::Streak;
        // Local space keeps the drops around a moving camera; in world space a fast train would
        // leave them behind.
        p.simulationSpace = tl::ParticleSystem::SimulationSpace::Local;
        p.boxSize = {32.0f, 2.0f, 32.0f};
        // A slight slant: 0.05 sideways for each 1 down is about 3 degrees.
        p.direction = {0.05f, -1.0f, 0.0f};
        p.spreadAngle = 2.0f;
        p.startSpeed = 16.0f;
        p.gravity = {0.0f, -4.0f, 0.0f};
        // At 16 m/s a drop covers about 21 m in this time even before gravity adds to it, more
        // than the 14 m from its birth down to the camera, so streaks also pass below eye level.
        p.lifetime = 1.3f;
        p.emissionRate = 3000.0f;
        // Must stay above rate times lifetime: 3000 * 1.3 = 3900 drops live at once. Raising
        // either value may need a higher cap.
        p.maxParticles = 4500;
        p.startSize = 0.05f;
        p.streakTime = 0.06f;
        p.startColor = {0.72f, 0.76f, 0.82f, 0.55f};
        p.endColor = {0.72f, 0.76f, 0.82f, 0.35f};
        p.seed = 11;
    });
    return o;
}

tl::GameObject* snowEffect(tl::Scene& s) {
    tl::GameObject* o = s.createObject("Snow");
    // Replaces the default height, which is the one meant for rain.
    o->addComponent<FollowViewCamera>([](FollowViewCamera& f) { f.above = kSnowAbove; });
    o->addComponent<tl::ParticleSystem>([](tl::ParticleSystem& p) {
        p.renderMode = tl::ParticleSystem::RenderMode::Billboard;
        p.simulationSpace = tl::ParticleSystem::SimulationSpace::Local;
        p.boxSize = {36.0f, kSnowBoxHeight, 36.0f};
        p.direction = {0.0f, -1.0f, 0.0f};
        p.spreadAngle = 30.0f;
        p.startSpeed = 2.5f;
        // Flakes at 2.5 m/s drift about 27 m in this time, roughly the height of their box.
        p.lifetime = 11.0f;
        p.emissionRate = 500.0f;
        // The same balance as for rain: 500 * 11 = 5500 flakes live at once, under this cap.
        p.maxParticles = 6000;
        p.startSize = 0.22f;
        p.startColor = {1.0f, 1.0f, 1.0f, 0.95f};
        p.endColor = {0.95f, 0.96f, 1.0f, 0.8f};
        p.seed = 23;
    });
    return o;
}

} // namespace

void buildLevelAmbience(tl::Scene& s, const RouteDef& route) {
    // The render settings outlive scenes: each level starts from its own fog.
    auto& settings = s.engine().system<tl::RenderSettings>();
    settings.fogMode = tl::RenderSettings::FogMode::Exponential;
    settings.fogDensity = kLevelFogDensity;
    settings.fogColor = {0.62f, 0.68f, 0.74f, 1.0f};

    // Either spelling counts as a sun already present, so such a scene does not get a second
    // light.
    if (!s.find("Directional light") && !s.find("Directional Light")) {
        tl::GameObject* sun = s.createObject("Directional Light");
        sun->transform().setEulerAngles({42.0f, 35.0f, 0.0f});
        sun->addComponent<tl::Light>();
    }

    tl::GameObject* rain = rainEffect(s);
    tl::GameObject* snow = snowEffect(s);
    s.createObject("Weather")->addComponent<game::ChangingWeather>([&](game::ChangingWeather& w) {
        w.NrmlSkyBox = sky("ClearDaySky", {0.22f, 0.45f, 0.85f}, {0.70f, 0.82f, 0.94f},
                           {0.40f, 0.42f, 0.40f}, true, {1.0f, 0.97f, 0.86f});
        // No sun disc here or in the snow sky, as both stand for an overcast day.
        w.RainSkybox = sky("RainSky", {0.30f, 0.32f, 0.35f}, {0.50f, 0.50f, 0.48f},
                           {0.30f, 0.30f, 0.29f}, false);
        w.EveningSkybox = sky("EveningSky", {0.20f, 0.18f, 0.40f}, {0.96f, 0.56f, 0.24f},
                              {0.30f, 0.22f, 0.16f}, true, {1.0f, 0.7f, 0.35f});
        w.SnowSkybox = sky("SnowSky", {0.60f, 0.64f, 0.70f}, {0.86f, 0.87f, 0.89f},
                           {0.70f, 0.70f, 0.72f}, false);
        // The weather takes lists of effects; each holds a single emitter here.
        w.rain = {rain};
        w.snow = {snow};
        w.isSnow = route.isSnow;
    });
}

} // namespace content
