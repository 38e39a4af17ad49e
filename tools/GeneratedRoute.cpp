/*
 * Builds a level of a chosen length from one repeated pattern and fits a copied data folder to it.
 * The route text depends only on the length and the level number, so equal arguments give equal
 * routes. The folder step then parses that same text back, so the time, stops, XP and station
 * names put in the level table are taken from the route as the content parser reads it.
 */
#include "tools/GeneratedRoute.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/DataFile.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "tools/ContentCheck.h"
#include "tools/WinnableChecks.h"

namespace tools {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kStretch = 2500.0; // metres of one repeated stretch

// Rounds to whole stretches, at least one: 6 km is 2.4 and gives 2, 7 km is 2.8 and gives 3, 0 km
// gives 1.
int stretchesOf(double kilometres) {
    return std::max(1, static_cast<int>(std::lround(kilometres * 1000.0 / kStretch)));
}

} // namespace

std::string generatedRouteJson(double kilometres, int level) {
    const int stretches = stretchesOf(kilometres);
    json track = json::array(), stations = json::array(), limits = json::array(),
         checkpoints = json::array(), crossings = json::array(), savePoints = json::array();
    stations.push_back({{"name", "Stretch 0"}, {"at", 110}, {"start", true}});
    for (int i = 0; i < stretches; ++i) {
        const double at = i * kStretch;
        // The bends swap sides each stretch: one turns 12 - 10 = 2 degrees net and the next turns
        // them back, so a long route does not close into a circle.
        const int turn = i % 2 == 0 ? 1 : -1;
        // 600 + 900·(12°) ≈ 188 + 700 + 800·(10°) ≈ 140 + the rest straight: 2500 m.
        const double curveA = 900.0 * 12.0 * M_PI / 180.0, curveB = 800.0 * 10.0 * M_PI / 180.0;
        track.push_back({{"straight", 600}});
        track.push_back({{"curve", 900}, {"angle", 12 * turn}});
        // Three stretches sum to 1.0 - 0.6 - 0.6 = -0.2, so the height drifts little.
        track.push_back({{"straight", 700}, {"grade", i % 3 == 0 ? 1.0 : -0.6}});
        track.push_back({{"curve", 800}, {"angle", -10 * turn}});
        // The remainder, about 872 m, brings the pieces to exactly kStretch; the positions below
        // count from i * kStretch and would slide along the track otherwise.
        track.push_back({{"straight", kStretch - 600 - curveA - 700 - curveB}});
        limits.push_back({{"at", at + 250}, {"limit", i % 2 == 0 ? 60 : 70}});
        checkpoints.push_back({{"at", at + 1200}});
        crossings.push_back({{"at", at + 1900}, {"hornZone", 120}, {"barrierBefore", 80}});
        savePoints.push_back({{"at", at + 1000}});
        stations.push_back(
            {{"name", "Stretch " + std::to_string(i + 1)}, {"at", at + 2350}, {"waiting", 2}});
    }
    track.push_back({{"straight", 200}}); // room past the last station
    const json route = {{"level", level},
                        {"track", track},
                        {"stations", stations},
                        {"speedLimits", limits},
                        {"checkpoints", checkpoints},
                        {"crossings", crossings},
                        {"savePoints", savePoints}};
    return route.dump(1);
}

void writeGeneratedDataFolder(const fs::path& dir, double kilometres, int level) {
    const fs::path from = content::dataDirectory();
    fs::create_directories(dir);
    // Copied first, so that the files written below replace the shipped ones.
    fs::copy(from, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string text = generatedRouteJson(kilometres, level);
    const std::string file = "routes/Level" + std::to_string(level) + ".json";
    std::ofstream(dir / file) << text;

    content::DataErrors errors;
    const auto route = content::parseRoute(text, file, errors);
    std::string trainsText;
    std::optional<content::TrainTable> trains;
    if (content::readTextFile(from / "trains.json", trainsText, errors))
        trains = content::parseTrainTable(trainsText, "trains.json", errors);
    if (!route || !trains || level < 1) throw std::runtime_error(errors.text());
    json levels = json::parse(std::ifstream(from / "levels.json"));
    // A reference into the table: keys not set below keep their shipped values.
    json& entry = levels["levels"][static_cast<std::size_t>(level - 1)];
    // Time for a careful drive with train 1: twice the quickest, and a minute per stop.
    const double quickest = quickestLevelSeconds(*route, trains->trains.front());
    // A quickest drive of 400 s with 4 stops gives 2 * 400 + 60 * 4 = 1040 s.
    entry["TotalTime"] = static_cast<int>(std::ceil(2.0 * quickest + 60.0 * route->stopCount()));
    entry["TotalStops"] = route->stopCount();
    entry["maxXP"] = reachableXP(level, static_cast<int>(route->features.checkpoints.size()),
                                 static_cast<int>(route->features.crossings.size()));
    entry["startStation"] = route->stations.front().name;
    entry["endStation"] = route->stations.back().name;
    std::ofstream(dir / "levels.json") << levels.dump(1);
}

} // namespace tools
