// The steepest climb the content check lets a route have is the one train 1 can start on from a
// standstill: on a tiny route that starts on the climb, the autopilot drives train 1 up it at
// that grade and stalls half a percent steeper.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "content/DataFile.h"
#include "content/LevelTable.h"
#include "content/TrainTable.h"
#include "support/GameBinary.h"
#include "tools/LevelPlayCheck.h"
#include "tools/WinnableChecks.h"

namespace {

namespace fs = std::filesystem;

// A data folder with the shipped tables and a Level1 whose start station stands on the climb.
void writeClimb(const fs::path& dir, double grade) {
    const fs::path from = content::dataDirectory();
    fs::create_directories(dir / "routes");
    fs::copy_file(from / "trains.json", dir / "trains.json");
    nlohmann::json levels = nlohmann::json::parse(std::ifstream(from / "levels.json"));
    levels["levels"][0].update(nlohmann::json{{"TotalTime", 600},
                                              {"TotalStops", 1},
                                              {"maxXP", 0},
                                              {"startStation", "Foot"},
                                              {"endStation", "Summit"}});
    std::ofstream(dir / "levels.json") << levels.dump();
    const nlohmann::json route = {
        {"level", 1},
        {"track", {{{"straight", 100}}, {{"straight", 700}, {"grade", grade}}}},
        {"stations",
         {{{"name", "Foot"}, {"at", 200}, {"start", true}}, {{"name", "Summit"}, {"at", 600}}}}};
    std::ofstream(dir / "routes/Level1.json") << route.dump();
}

TEST(ClimbLimit, TrainOneStartsOnTheSteepestAllowedClimbAndStallsOnASteeperOne) {
    content::DataErrors errors;
    const auto trains = content::loadShippedTrainTable(errors);
    ASSERT_TRUE(trains) << errors.text();
    const double steepest = tools::steepestClimbableGrade(trains->trains.front());
    for (const auto& [grade, climbs] : {std::pair{steepest, true}, {steepest + 0.5, false}}) {
        SCOPED_TRACE(grade);
        const testing_support::TestFolder folder("tracklight-climb");
        writeClimb(folder.path(), grade);
        content::DataErrors tableErrors;
        const auto table = content::loadLevelTable(folder.path() / "levels.json", tableErrors);
        ASSERT_TRUE(table) << tableErrors.text();
        const tools::PlaySetup setup{TRACKLIGHT_BINARY, folder.path(), &*table, &*trains};
        const tools::PlayOutcome o = tools::playLevel(setup, {1, 1});
        ASSERT_EQ(o.error, "");
        EXPECT_EQ(o.completed, climbs) << o.fault();
    }
}

} // namespace
