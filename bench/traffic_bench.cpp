// The cost of a level frame with busy traffic: AI trains running on neighbouring tracks, path
// cars looping and people pacing, around the player's train standing at its start.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "content/LevelBuilder.h"
#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"

namespace {

// Writes a level 1 route as JSON text with `count` AI trains, `count` road cars and `count` pacing
// people on a straight of 3000. With 0 the three lists are empty arrays and the rest of the route
// stays the same.
std::string busyRoute(int count) {
    std::string ai, cars, people;
    for (int i = 0; i < count; ++i) {
        // Tracks go out in turn to either side, 6 apart: i = 0, 1, 2, 3 gives 8, -8, 14, -14.
        const std::string side = std::to_string(i % 2 == 0 ? 8 + 6 * (i / 2) : -8 - 6 * (i / 2));
        ai +=
            std::string(i ? "," : "") + R"({"track": {"side": )" + side +
            R"(, "from": 100, "to": 2900}, "start": 80, "moving": true, "hidden": false, "torque": 80})";
        // With 8 of each, the cars' paths run from 200 to 900 along the track, 100 apart.
        const std::string at = std::to_string(200 + 100 * i);
        cars += std::string(i ? "," : "") + R"({"path": [[)" + at + R"(, -60], [)" + at +
                R"(, 60]], "time": 8, "loop": "restart", "auto": true})";
        people += std::string(i ? "," : "") + R"({"pacing": [[)" + at + R"(, -9], [)" +
                  std::to_string(230 + 100 * i) + R"(, -9]]})";
    }
    return R"({"level": 1, "track": [{"straight": 3000}],
               "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 2800}],
               "aiTrains": [)" +
           ai + R"(], "roadCars": [)" + cars + R"(], "people": [)" + people + "]}";
}

void BM_LevelFrameWithTraffic(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    content::DataErrors errors;
    auto route = content::parseRoute(busyRoute(count), "bench.json", errors);
    auto trains = content::loadShippedTrainTable(errors);
    auto table = content::parseLevelTable(
        R"({"levels": [{"level": 1, "TotalTime": 9000, "TotalStops": 1, "maxXP": 300, "Money": 100,
                        "startStation": "A", "endStation": "B"}]})",
        "levels.json", errors);
    // One error list serves all three readers, so the exception's text carries the faults of each.
    if (!route || !trains || !table) throw std::runtime_error(errors.text());
    tl::Engine engine;
    engine.prefs().setString(game::keys::IsgameStarted, "true");
    // The builder keeps references to the route, the table and the trains. They are declared
    // before the engine, so they outlive it.
    engine.scenes().addScene(
        "Level1", [&](tl::Scene& s) { content::buildLevelScene(s, *route, &*table, *trains); });
    engine.scenes().loadSceneNow("Level1");
    // Sixty untimed steps, one simulated second, keep loading and the first frames out of the
    // figure.
    for (int i = 0; i < 60; ++i)
        engine.step(1.0 / 60.0);
    for (auto _ : state)
        engine.step(1.0 / 60.0);
    state.counters["aiTrains"] = count;
}
// The run with 0 is the baseline; its difference from the run with 8 is what the traffic costs.
BENCHMARK(BM_LevelFrameWithTraffic)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
