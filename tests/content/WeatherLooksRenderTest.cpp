// The four weather looks of one level, each reached through the seed, drawn offscreen: the sky
// and the fogged distance must differ visibly between every two looks. Checked by regions.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "content/LevelBuilder.h"
#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/platform/Screenshot.h"
#include "engine/scene/Engine.h"
#include "game/ambience/ChangingWeather.h"

namespace {

using game::WeatherLook;

// All pictures share this size, so a band falls on the same rows in each: the sky band covers rows
// 4 to 35 and the distance band rows 80 to 109.
constexpr int kLookWidth = 320;
constexpr int kLookHeight = 200;

// The rows run from fromRow up to but not including toRow, once both are scaled by the height and
// cut to whole rows.
struct Band {
    const char* name;
    float fromRow, toRow; // fractions of the picture's height from the top
};
// The sky over the line, and the ground fading into fog towards the horizon.
constexpr std::array<Band, 2> kBands{Band{"sky", 0.02f, 0.18f}, Band{"distance", 0.40f, 0.55f}};

// Averages the full width of the band in double precision and scales bytes to 0..1. The band must
// span at least one whole row, since the sum is divided by the pixel count.
glm::vec3 mean(const tl::PixelImage& image, const Band& band) {
    glm::dvec3 sum{0.0};
    int n = 0;
    for (int y = static_cast<int>(band.fromRow * image.height);
         y < static_cast<int>(band.toRow * image.height); ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.at(x, y);
            sum += glm::dvec3(p.r, p.g, p.b);
            ++n;
        }
    return glm::vec3(sum / static_cast<double>(n) / 255.0);
}

// A level of the shipped first line, marked for snow so that all four looks can come up.
struct SnowyLevel {
    // The scene builder captures this object and reads its route, trains and table, so these are
    // filled before the scene loads. A missing route or train table throws; the level table
    // reports to its own error list and may be absent, in which case the builder gets null.
    explicit SnowyLevel(std::uint64_t seed) : engine(config(seed)) {
        content::DataErrors errors;
        route = content::loadShippedRoute("Level1", errors);
        trains = content::loadShippedTrainTable(errors);
        content::DataErrors tableErrors;
        table = content::loadShippedLevelTable(tableErrors);
        if (!route || !trains) throw std::runtime_error(errors.text());
        route->isSnow = true;
        engine.scenes().addScene("Level1", [this](tl::Scene& s) {
            content::buildLevelScene(s, *route, table ? &*table : nullptr, *trains);
        });
        engine.scenes().loadSceneNow("Level1");
        // One second of game time in 30 equal steps.
        for (int i = 0; i < 30; ++i)
            engine.step(1.0 / 30.0); // let rain and snow fill the air
    }
    static tl::EngineConfig config(std::uint64_t seed) {
        tl::EngineConfig c;
        c.seed = seed;
        return c;
    }
    WeatherLook look() { return engine.findObjectOfType<game::ChangingWeather>()->look(); }

    tl::Engine engine;
    std::optional<content::RouteDef> route;
    std::optional<content::TrainTable> trains;
    std::optional<content::LevelTable> table;
};

// Gives the word used in picture file names and failure messages; the question mark is reached
// only by a value outside the four cases.
const char* nameOf(WeatherLook look) {
    switch (look) {
    case WeatherLook::Rain:
        return "rain";
    case WeatherLook::Snow:
        return "snow";
    case WeatherLook::Evening:
        return "evening";
    case WeatherLook::ClearDay:
        return "clear day";
    }
    return "?";
}

TEST(WeatherLooksRender, EachLookShowsItsOwnSkyAndFog) {
    // The last argument 0 keeps a value already set in the environment, so a run can choose
    // another driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);

    std::map<WeatherLook, std::array<glm::vec3, kBands.size()>> seen;
    for (std::uint64_t seed = 1; seed <= 60 && seen.size() < 4; ++seed) {
        SnowyLevel level(seed);
        const WeatherLook look = level.look();
        // The look is known before drawing, so a seed that repeats one costs a level build but no
        // picture.
        if (seen.count(look)) continue;
        tl::PixelImage picture;
        std::string error;
        if (!tl::renderOffscreen(level.engine, kLookWidth, kLookHeight, picture, error))
            GTEST_SKIP() << "no OpenGL ES 3.0 context to draw the level in: " << error;
        if (const char* dir = std::getenv("TRACKLIGHT_TEST_PICTURES"))
            tl::writePng(picture, std::string(dir) + "/weather-" + nameOf(look) + ".png", error);
        for (std::size_t b = 0; b < kBands.size(); ++b)
            seen[look][b] = mean(picture, kBands[b]);
    }
    // With fewer looks the loops below would compare fewer pairs and could pass without proving
    // anything; four looks give six pairs, each compared in two bands.
    ASSERT_EQ(seen.size(), 4u) << "the first 60 seeds did not give all four looks";

    for (auto a = seen.begin(); a != seen.end(); ++a)
        for (auto b = std::next(a); b != seen.end(); ++b)
            for (std::size_t band = 0; band < kBands.size(); ++band) {
                const glm::vec3 d = glm::abs(a->second[band] - b->second[band]);
                // The three channel differences are added up: means of (0.50, 0.60, 0.70) and
                // (0.47, 0.58, 0.68) differ by 0.07 and pass.
                EXPECT_GT(d.r + d.g + d.b, 0.06f) << kBands[band].name << ": " << nameOf(a->first)
                                                  << " against " << nameOf(b->first);
            }
}

} // namespace
