// Where a run's random numbers start: the clock in the window unless --seed is given, a fixed
// seed in headless and screenshot runs, so that those stay reproducible.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "content/LevelBuilder.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/scene/Engine.h"
#include "game/ambience/ChangingWeather.h"
#include "support/GameBinary.h"

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::uint64_t seedOf(const std::string& args, std::uint64_t clock) {
    const app::ParseResult r = app::parseCommandLine(words(args));
    EXPECT_EQ(r.error, "") << args;
    return app::runSeed(r.options, clock);
}

// The weather a level of a small route rolls in an engine started with `seed`.
game::WeatherLook weatherWith(std::uint64_t seed) {
    content::DataErrors errors;
    const auto route = content::parseRoute(
        R"({"level": 1, "track": [{"straight": 600}],
            "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 400}]})",
        "test.json", errors);
    const auto trains = content::loadShippedTrainTable(errors);
    EXPECT_TRUE(route && trains) << errors.text();
    tl::EngineConfig config;
    config.seed = seed;
    tl::Engine engine(std::move(config));
    engine.scenes().addScene(
        "Level1", [&](tl::Scene& s) { content::buildLevelScene(s, *route, nullptr, *trains); });
    engine.scenes().loadSceneNow("Level1");
    engine.step(1.0 / 60.0);
    return engine.findObjectOfType<game::ChangingWeather>()->look();
}

} // namespace

TEST(SeedRule, TheClockSeedsOnlyTheWindowAndOnlyWithoutSeedArgument) {
    constexpr std::uint64_t clock = 987654321;
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"", clock},
        {"--seed 7", 7},
        {"--seed 0", 0},
        {"--headless", app::kFixedSeed},
        {"--headless --seed 7", 7},
        {"--screenshot out.png", app::kFixedSeed},
        {"--screenshot out.png --seed 7", 7},
    };
    for (const auto& [args, seed] : cases)
        EXPECT_EQ(seedOf(args, clock), seed) << "'" << args << "'";
}

TEST(SeedRule, WindowStartsAtDifferentTimesRollTheirOwnWeather) {
    // Starts whose clocks differ get their own seeds, and so, start after start, more than one
    // look; a start at the same instant would roll the same again.
    std::set<game::WeatherLook> looks;
    for (std::uint64_t clock = 1000; clock < 1020 && looks.size() < 2; ++clock)
        looks.insert(weatherWith(seedOf("", clock)));
    EXPECT_GE(looks.size(), 2u);
    EXPECT_EQ(weatherWith(seedOf("", 1005)), weatherWith(seedOf("", 1005)));
}

TEST(SeedRule, ScreenshotsAreTheSameForASeedAndWithoutOneTheFixedSeedsPicture) {
    testing_support::TestFolder folder("tracklight-seed");
    const auto shot = [&](const std::string& name, const std::string& seed) {
        const std::filesystem::path png = folder.path() / (name + ".png");
        const testing_support::GameRun r = folder.run(
            "--screenshot " + png.string() + " --scene Level1 --at 1 --size 160x100 " + seed);
        EXPECT_EQ(r.code, 0) << r.out;
        return testing_support::fileBytes(png);
    };
    const std::string seven = shot("seven", "--seed 7");
    EXPECT_FALSE(seven.empty());
    EXPECT_EQ(shot("sevenAgain", "--seed 7"), seven);
    const std::string fixed = shot("fixed", "--seed " + std::to_string(app::kFixedSeed));
    EXPECT_EQ(shot("none", ""), fixed);
    // Seven rolls another look of Level1 than the fixed seed, so the seed does reach the game.
    EXPECT_NE(seven, fixed);
}
