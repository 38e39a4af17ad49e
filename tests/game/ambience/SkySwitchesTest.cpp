// The day, night and weather switches fading lights, emission and sound, and showing renderers.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sky/Sky.h"
#include "game/ambience/SkySwitches.h"

namespace {

constexpr double kQuarterSecond = 0.25; // exact in binary, so four frames are exactly one second

// Sets the sky's hour by hand and steps time in quarter seconds, so fades can be checked at exact
// points.
struct SwitchWorld {
    tl::Sky& sky() { return world.engine.system<tl::Sky>(); }
    void night() { sky().setTimeOfDay(23.0f); }
    void day() { sky().setTimeOfDay(12.0f); }
    // Pass multiples of 0.25, so that the time run is the time asked for.
    void seconds(double s) { world.run(s, kQuarterSecond); }
    testing_support::World world;
};

TEST(SkySwitches, ANightLightFadesInOverItsFadeTimeAndOutAfterNight) {
    SwitchWorld w;
    w.night();
    tl::GameObject* lamp = w.world.object("Lamp");
    // The intensity is set before the switch is added: 0.8 is the full level that the fade has to
    // reach.
    auto* light = lamp->addComponent<tl::Light>([](tl::Light& l) { l.intensity = 0.8f; });
    auto* sw = lamp->addComponent<game::LightAtNight>();
    w.seconds(0.5);
    // Half of the one-second fade has passed: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(light->intensity, 0.4f, 1e-6f);
    w.seconds(0.5);
    EXPECT_FLOAT_EQ(light->intensity, 0.8f);
    EXPECT_TRUE(light->enabled());
    EXPECT_EQ(sw->sky, &w.sky()); // taken from the engine's sky

    w.day();
    w.seconds(0.75);
    // The light has to stay enabled while it is still fading; it is disabled only once the
    // intensity has reached 0.
    EXPECT_TRUE(light->enabled());
    w.seconds(0.25);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);
    EXPECT_FALSE(light->enabled());
}

TEST(SkySwitches, WeatherSwitchesFollowTheirTypeAndAZeroFadeJumps) {
    SwitchWorld w;
    w.sky().setWeather(tl::SkyWeather::Clear);
    tl::GameObject* cloud = w.world.object("Drizzle");
    auto* particles = cloud->addComponent<tl::ParticleSystem>(
        [](tl::ParticleSystem& p) { p.emissionRate = 200; });
    cloud->addComponent<game::ParticleAtWeather>([](game::ParticleAtWeather& s) {
        s.type = tl::SkyWeather::Storm;
        // With no fade time the rate must go between 0 and 200 within one step, with no value in
        // between.
        s.fadeTime = 0.0f;
    });
    auto* shown = cloud->addComponent<tl::MeshRenderer>();
    cloud->addComponent<game::RenderAtWeather>(
        [](game::RenderAtWeather& s) { s.type = tl::SkyWeather::Storm; });
    w.seconds(kQuarterSecond);
    EXPECT_FLOAT_EQ(particles->emissionRate, 0.0f);
    EXPECT_FALSE(shown->enabled());
    w.sky().setWeather(tl::SkyWeather::Storm);
    w.seconds(kQuarterSecond);
    EXPECT_FLOAT_EQ(particles->emissionRate, 200.0f);
    EXPECT_TRUE(shown->enabled());
}

TEST(SkySwitches, ADaySoundIsSilencedAtOnceAtNight) {
    SwitchWorld w;
    w.night();
    tl::GameObject* birds = w.world.object("Birds");
    auto* source =
        birds->addComponent<tl::AudioSource>([](tl::AudioSource& a) { a.setVolume(0.6f); });
    birds->addComponent<game::AudioAtDay>([](game::AudioAtDay& s) { s.fadeTime = 2.0f; });
    w.seconds(kQuarterSecond);
    // One step of 0.25 s is far shorter than the 2 s fade, yet the volume is already 0 and not
    // partly down from 0.6.
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    w.day();
    w.seconds(1.0);
    // One second of the two-second fade gives half the source's own volume: 0.6 * 0.5 = 0.3.
    EXPECT_NEAR(source->volume(), 0.6f * 0.5f, 1e-6f);
}

} // namespace
