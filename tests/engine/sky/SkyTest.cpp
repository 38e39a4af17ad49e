// The sky's clock, day and night, its parameter text and what it writes into the scene.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/sky/Sky.h"

namespace {

// Keys above the first section set the clock and the general values; those under [Storm] belong to
// that weather's look. A "#" starts a comment, also after a value.
constexpr const char* kSet = R"(# a stormy afternoon
hour = 16.5
day_length = 240      # four minutes a day
sunrise = 5.5
sunset = 20
night_brightness = 0.25
weather = Storm
drive_scene = true

[Storm]
fog_color = 0.4 0.41 0.42
fog_density = 0.006
sky_top = 0.2 0.2 0.25 1
sun_intensity = 0.35
)";

TEST(Sky, ParsesAParameterSetAndRunsItsClock) {
    testing_support::World world;
    tl::Sky& sky = world.engine.system<tl::Sky>();
    ASSERT_TRUE(sky.loadParameters(kSet));
    EXPECT_EQ(sky.weather(), tl::SkyWeather::Storm);
    EXPECT_TRUE(sky.isDay());
    const tl::SkyLook& storm =
        sky.parameters().looks[static_cast<std::size_t>(tl::SkyWeather::Storm)];
    // The text gives three numbers for the fog, and the missing alpha becomes 1.
    EXPECT_EQ(storm.fogColor, glm::vec4(0.4f, 0.41f, 0.42f, 1.0f));
    EXPECT_FLOAT_EQ(storm.fogDensity, 0.006f);
    EXPECT_FLOAT_EQ(storm.sunIntensity, 0.35f);

    // 240 s a day: 36 s of game time is 3.6 hours, just past sunset.
    world.run(36.0, 0.25);
    // 36 / 240 of a day is 0.15, times 24 is 3.6 hours, and 16.5 + 3.6 = 20.1, while sunset is at
    // 20.
    EXPECT_NEAR(sky.timeOfDay(), 20.1f, 1e-3f);
    EXPECT_TRUE(sky.isNight());
    // Hours outside a day wrap round: -1 becomes 23 and 30 becomes 6.
    sky.setTimeOfDay(-1.0f);
    EXPECT_FLOAT_EQ(sky.timeOfDay(), 23.0f);
    sky.setTimeOfDay(30.0f);
    EXPECT_FLOAT_EQ(sky.timeOfDay(), 6.0f);
}

TEST(Sky, DrivesFogSkyAndTheSunWhenAsked) {
    testing_support::World world;
    auto* sun = world.object("Directional Light")->addComponent<tl::Light>();
    tl::Sky& sky = world.engine.system<tl::Sky>();
    ASSERT_TRUE(sky.loadParameters(kSet));
    // The scene is compared after a frame, once the sky has had its turn to write to it.
    world.frames(1);
    auto& rs = world.engine.system<tl::RenderSettings>();
    EXPECT_FLOAT_EQ(rs.fogDensity, 0.006f);
    EXPECT_EQ(rs.skybox->topColor, glm::vec4(0.2f, 0.2f, 0.25f, 1.0f));
    EXPECT_FLOAT_EQ(sun->intensity, 0.35f);

    sky.setTimeOfDay(23.0f); // night: the moon and a darker sky
    world.frames(1);
    EXPECT_FLOAT_EQ(sun->intensity, sky.parameters().moonIntensity);
    // The storm's blue of 0.25 times the night brightness of 0.25 gives 0.0625.
    EXPECT_NEAR(rs.skybox->topColor.b, 0.25f * 0.25f, 1e-6f);

    sky.setDriveScene(false);
    // While the sky drives the scene, the next frame would put its own density back over this
    // value.
    rs.fogDensity = 0.001f;
    world.frames(1);
    EXPECT_FLOAT_EQ(rs.fogDensity, 0.001f);
}

TEST(Sky, AFaultyTextIsRefusedWithItsLinesAndChangesNothing) {
    testing_support::World world;
    tl::Sky& sky = world.engine.system<tl::Sky>();
    ASSERT_TRUE(sky.loadParameters("hour = 9\nweather = Fog\n"));
    std::string error;
    EXPECT_FALSE(sky.loadParameters(
        "hour = 25\nweather = Hail\n[Dust]\nfog_color = 1 x 1\nwind = 3\n[Snow]\n", error));
    for (const char* part : {"line 1: hour", "line 2: weather", "line 4: fog_color", "line 5: wind",
                             "line 6: unknown"})
        EXPECT_NE(error.find(part), std::string::npos) << part << " in\n" << error;
    // The values of the first, good text are still in force.
    EXPECT_FLOAT_EQ(sky.timeOfDay(), 9.0f);
    EXPECT_EQ(sky.weather(), tl::SkyWeather::Fog);
    // Each hour is valid alone; the pair is refused because the sun would set before it rises.
    EXPECT_FALSE(sky.loadParameters("sunrise = 19\nsunset = 7\n", error));
    EXPECT_NE(error.find("sunset"), std::string::npos);
}

} // namespace
