// The weather roll's looks, the sun's two names, the seed, and the small material effects.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/Texture.h"
#include "game/LevelFixture.h"
#include "game/ambience/ChangingWeather.h"
#include "game/ambience/OffseMover.h"
#include "game/ambience/colorhandling.h"
#include "game/ambience/materialChanging.h"

namespace {

using game::WeatherLook;

// Differs from the densities that the evening and snow looks set, so a look that leaves the fog
// density alone can be told from one that writes it.
constexpr float kSceneDensity = 0.0123f;

// A scene with a sun, one rain and one snow object and the four skies.
struct WeatherScene {
    // The sun, rain and snow objects exist before the weather component, which gets the effects by
    // pointer and finds the sun by its name. The frame at the end starts the component, and that
    // already makes a random roll: a test that needs a known look must call applyRoll afterwards.
    explicit WeatherScene(bool isSnow, const std::string& sunName = "Directional light") {
        world.engine.system<tl::RenderSettings>().fogDensity = kSceneDensity;
        sun = world.object(sunName)->addComponent<tl::Light>();
        rain = world.object("Rain");
        snow = world.object("Snow");
        weather = world.object("Weather")->addComponent<game::ChangingWeather>(
            [&](game::ChangingWeather& w) {
                w.RainSkybox = rainSky;
                w.SnowSkybox = snowSky;
                w.EveningSkybox = eveningSky;
                w.NrmlSkyBox = daySky;
                w.rain = {rain};
                w.snow = {snow};
                w.isSnow = isSnow;
            });
        world.frames(1);
    }
    tl::RenderSettings& settings() { return world.engine.system<tl::RenderSettings>(); }

    // Four separate objects, so comparing pointers tells which sky was chosen.
    std::shared_ptr<tl::SkyMaterial> rainSky = tl::SkyMaterial::make(),
                                     snowSky = tl::SkyMaterial::make(),
                                     eveningSky = tl::SkyMaterial::make(),
                                     daySky = tl::SkyMaterial::make();
    testing_support::World world;
    tl::Light* sun = nullptr;
    tl::GameObject* rain = nullptr;
    tl::GameObject* snow = nullptr;
    game::ChangingWeather* weather = nullptr;
};

// One row of the table: a roll and the kind of level, then everything the look should leave in the
// scene.
struct LookCase {
    int roll;
    bool isSnow;
    WeatherLook look;
    float density; // kSceneDensity where the look keeps the scene's
    float sunIntensity;
    glm::vec4 fog;
};

TEST(ChangingWeather, EachRollGivesItsLook) {
    // Rolls 1 and 2 rain on either kind of level, and 7 and 9 are clear on either. Between them
    // the level decides: roll 3 is evening without snow but snow on a snow level, where 4 is still
    // snow and 6 is evening.
    const LookCase cases[] = {
        {1, false, WeatherLook::Rain, kSceneDensity, 0.5f, {0.447f, 0.445f, 0.423f, 1}},
        {2, true, WeatherLook::Rain, kSceneDensity, 0.5f, {0.447f, 0.445f, 0.423f, 1}},
        {3, false, WeatherLook::Evening, 0.0002f, 0.5f, {0.6908f, 0.521f, 0.2f, 1}},
        {3, true, WeatherLook::Snow, 0.0004f, 0.45f, {0.611f, 0.611f, 0.611f, 1}},
        {4, true, WeatherLook::Snow, 0.0004f, 0.45f, {0.611f, 0.611f, 0.611f, 1}},
        {6, true, WeatherLook::Evening, 0.0002f, 0.5f, {0.6908f, 0.521f, 0.2f, 1}},
        {7, false, WeatherLook::ClearDay, kSceneDensity, 1.0f, {0.717f, 0.725f, 0.729f, 1}},
        {9, true, WeatherLook::ClearDay, kSceneDensity, 1.0f, {0.717f, 0.725f, 0.729f, 1}},
    };
    for (const LookCase& c : cases) {
        WeatherScene s(c.isSnow);
        // The roll made in the scene's first frame may have changed the density. Rain and clear
        // day do not write it, so without this reset their rows would see whatever that roll left.
        s.settings().fogDensity = kSceneDensity;
        // That first roll may also have switched an effect on; with both off, an active object can
        // only come from the roll under test.
        s.rain->setActive(false);
        s.snow->setActive(false);
        s.weather->applyRoll(c.roll);
        const std::string at = "roll " + std::to_string(c.roll) + (c.isSnow ? " snow level" : "");
        EXPECT_EQ(s.weather->look(), c.look) << at;
        EXPECT_FLOAT_EQ(s.settings().fogDensity, c.density) << at;
        EXPECT_FLOAT_EQ(s.sun->intensity, c.sunIntensity) << at;
        EXPECT_EQ(s.settings().fogColor, c.fog) << at;
        EXPECT_EQ(s.rain->activeSelf(), c.look == WeatherLook::Rain) << at;
        EXPECT_EQ(s.snow->activeSelf(), c.look == WeatherLook::Snow) << at;
        const auto& expectedSky = c.look == WeatherLook::Rain      ? s.rainSky
                                  : c.look == WeatherLook::Snow    ? s.snowSky
                                  : c.look == WeatherLook::Evening ? s.eveningSky
                                                                   : s.daySky;
        EXPECT_EQ(s.settings().skybox, expectedSky) << at;
    }
    // Valid rolls run from 1 to 9; 0 and 10 are the nearest values outside and must throw, not
    // fall into a neighbouring look.
    EXPECT_THROW(game::weatherLookOf(0, false), std::out_of_range);
    EXPECT_THROW(game::weatherLookOf(10, true), std::out_of_range);
}

TEST(ChangingWeather, TheSunIsFoundByEitherSpelling) {
    for (const char* name : {"Directional light", "Directional Light"}) {
        WeatherScene s(false, name);
        // Sets a fixed intensity and colour, whatever the random first roll did to the light.
        s.weather->applyRoll(5);
        EXPECT_FLOAT_EQ(s.sun->intensity, 0.5f) << name;
        EXPECT_EQ(s.sun->color, glm::vec4(1.0f, 0.8f, 0.5f, 1.0f)) << name;
    }
}

TEST(ChangingWeather, TheSeedFixesTheRollAndOnlyOneLooksEffectsShow) {
    for (std::uint64_t seed : {1u, 2u, 3u, 77u}) {
        // Each seed is tried in two fresh worlds, and both must give the same roll.
        int rolls[2];
        for (int run = 0; run < 2; ++run) {
            WeatherScene s(true);
            // Reseeding has to come after the scene is built, because its first frame has already
            // drawn from the generator.
            s.world.engine.random().reseed(seed);
            s.weather->start(); // roll again from the fresh seed
            rolls[run] = s.weather->roll();
            EXPECT_GE(rolls[run], 1);
            EXPECT_LE(rolls[run], 9);
            // Both may be off, as on a clear day, but never both on. The test does not switch them
            // off itself here, so the weather has to.
            EXPECT_FALSE(s.rain->activeSelf() && s.snow->activeSelf());
            // The flag is static and shared by all worlds, so it is compared right after this
            // run's own roll, before another scene can change it.
            EXPECT_EQ(game::ChangingWeather::brightnessHigh,
                      s.weather->look() == WeatherLook::ClearDay);
        }
        EXPECT_EQ(rolls[0], rolls[1]) << "seed " << seed;
    }
}

// Answers the train's rain-sound message.
struct SoundProbe : tl::Behaviour<SoundProbe> {
    int calls = 0;
    void changeTrainSound() { ++calls; }
    // Registers the method under its name, so that a message sent by that name reaches it.
    static void describe(tl::Methods<SoundProbe>& m) {
        m.add("changeTrainSound", &SoundProbe::changeTrainSound);
    }
};

TEST(ChangingWeather, RainGivesTheTrainItsRainSound) {
    testing_support::TinyLevel level;
    // The probe goes on the train that the controller has on the track, which is where the message
    // must arrive.
    auto* probe = level.controller().TrainOnTrack->addComponent<SoundProbe>();
    // No skies, rain or snow objects are given to this component, so the rolls below must work
    // without them.
    auto* weather = level.engine.scenes()
                        .active()
                        .createObject("Weather")
                        ->addComponent<game::ChangingWeather>();
    level.frames(1);
    // The first frame makes a random roll that may or may not be rain, so calls are counted from
    // here.
    const int afterStart = probe->calls;
    // A clear day must send nothing, while the rain roll after it sends the message exactly once.
    weather->applyRoll(7);
    EXPECT_EQ(probe->calls, afterStart);
    weather->applyRoll(1);
    EXPECT_EQ(probe->calls, afterStart + 1);
}

TEST(AmbientMaterials, BrightnessFollowsTheClearDay) {
    // Only roll 8 is a clear day; the other three must all give the dim colour.
    for (int roll : {1, 3, 5, 8}) {
        WeatherScene s(true);
        s.weather->applyRoll(roll);
        // 0.7 is neither of the expected colours, so a material left untouched fails for every
        // roll.
        auto shared = tl::Material::make(glm::vec4(0.7f));
        // Added after the roll, so that its first frame already sees the look that was chosen.
        s.world.object("Lamp")->addComponent<game::colorhandling>(
            [&](game::colorhandling& c) { c.myMat = shared; });
        s.world.frames(1);
        const glm::vec4 want = roll >= 7 ? glm::vec4(1.0f) : glm::vec4(0.4f, 0.4f, 0.4f, 1.0f);
        EXPECT_EQ(shared->color, want) << "roll " << roll;
    }
}

TEST(AmbientMaterials, OffsetScrollsAndTexturesTakeTurns) {
    testing_support::World world;
    auto shared = tl::Material::make(glm::vec4(1.0f));
    tl::GameObject* belt = world.object("Belt");
    auto* renderer =
        belt->addComponent<tl::MeshRenderer>([&](tl::MeshRenderer& r) { r.material = shared; });
    belt->addComponent<game::OffseMover>();
    // 240 frames of 1/60 s are 4 seconds, so an offset of -2 means a scroll of -0.5 per second.
    // The tolerance allows for the rounding of many small steps.
    world.frames(240, 1.0 / 60.0);
    EXPECT_NEAR(renderer->ownMaterial().textureOffset.x, -2.0f, 1e-3f);
    EXPECT_EQ(shared->textureOffset, glm::vec2(0.0f)); // the shared material is left alone

    auto one = tl::Texture::solid(glm::vec4(1, 0, 0, 1));
    auto two = tl::Texture::solid(glm::vec4(0, 0, 1, 1));
    tl::GameObject* sign = world.object("Sign");
    auto* signRenderer = sign->addComponent<tl::MeshRenderer>();
    sign->addComponent<game::materialChanging>([&](game::materialChanging& m) {
        m.texture1 = one;
        m.texture2 = two;
    });
    // Runs on from where the last call stopped, so the times add up: 0.15, 0.25, 0.55 and 0.85 s.
    auto textureAt = [&](double seconds) {
        world.run(seconds, 0.01);
        return signRenderer->ownMaterial().texture;
    };
    // The sign starts without a texture and keeps none until the first change, which falls between
    // 0.15 and 0.25 s.
    EXPECT_EQ(textureAt(0.15), nullptr);
    EXPECT_EQ(textureAt(0.1), one); // 0.25 s
    EXPECT_EQ(textureAt(0.3), two); // 0.55 s
    // Back to the first texture: the two alternate and do not stop at the second.
    EXPECT_EQ(textureAt(0.3), one); // 0.85 s
}

} // namespace
