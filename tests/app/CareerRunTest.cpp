// The career end to end: the real binary, with the autopilot, from an empty store through the
// front end's screens and level after level; then the coins in the store against every payment
// the run made.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/DataFile.h"
#include "content/LevelTable.h"
#include "content/TrainTable.h"
#include "engine/platform/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "support/GameBinary.h"

namespace {

namespace keys = game::keys;

class CareerRun : public ::testing::Test {
  protected:
    /// The run's log lines (without their "I " / "E " marks); the exit code in `code`.
    std::vector<std::string> run(const std::string& args, int& code) {
        const testing_support::GameRun r = folder.run(args);
        code = r.code;
        std::vector<std::string> lines;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.size() > 2 && line[1] == ' ' ? line.substr(2) : line);
        return lines;
    }

    testing_support::TestFolder folder{"tracklight-career"};
    const std::filesystem::path& dir = folder.path();
};

/// The number after `prefix` when the line is exactly the prefix and a number.
bool numberAfter(const std::string& line, const std::string& prefix, int& value) {
    if (line.size() <= prefix.size() || line.compare(0, prefix.size(), prefix) != 0) return false;
    std::size_t used = 0;
    try {
        value = std::stoi(line.substr(prefix.size()), &used);
    } catch (const std::exception&) {
        return false;
    }
    return prefix.size() + used == line.size();
}

TEST_F(CareerRun, FromAnEmptyStoreTheAutopilotPlaysTheCareerAndEveryCoinIsAccountedFor) {
    int code = -1;
    const std::vector<std::string> log =
        run("--headless --autopilot --seconds 4000 --log --report", code);
    ASSERT_EQ(code, 0) << (log.empty() ? "" : log.back());

    content::DataErrors errors;
    const auto levels = content::loadShippedLevelTable(errors);
    const auto trains = content::loadShippedTrainTable(errors);
    ASSERT_TRUE(levels && trains) << errors.text();

    // Every payment, from the lines the game and the pilot write as they happen.
    std::vector<int> completed; // level numbers, in the order their complete screens opened
    int paid = 0;
    bool welcomeGift = false;
    for (const std::string& line : log) {
        int n = 0;
        if (line == "------Give welcome gift") welcomeGift = true;
        if (line.rfind("CL: ", 0) == 0) completed.push_back(std::stoi(line.substr(4)));
        if (numberAfter(line, "Day", n)) paid += 1000 * n; // the daily bonus board, day n
        if (line == "Day>7") paid += 7000;
        if (line == "autopilot claimed the free gift") paid += 500;
        if (line.rfind("video reward paid: ", 0) == 0) paid += std::stoi(line.substr(19));
    }
    EXPECT_TRUE(welcomeGift);
    paid += 1000; // the pilot takes the welcome gift

    tl::Log prefsLog;
    tl::Prefs prefs(dir, prefsLog);
    EXPECT_EQ(prefs.getString(keys::IsgameStarted), "true");
    EXPECT_GT(prefs.getInt(keys::LevelsUnlocked), 3);

    // The tutorial first, then each level once: the pilot always plays the newest open level,
    // and a completion opens the next.
    ASSERT_GE(completed.size(), 4u);
    EXPECT_EQ(completed.front(), 0);
    paid += 100;
    const std::vector<int> stars = prefs.getIntArray(keys::StarsSaved);
    for (std::size_t i = 1; i < completed.size(); ++i) {
        const int level = completed[i];
        EXPECT_EQ(level, static_cast<int>(i)) << "levels out of order";
        ASSERT_TRUE(level >= 1 && level <= static_cast<int>(stars.size())) << level;
        EXPECT_EQ(stars[static_cast<std::size_t>(level - 1)], 3) << "level " << level;
        const content::LevelEntry* entry = levels->find(level);
        ASSERT_NE(entry, nullptr) << level;
        paid += entry->Money; // three stars pay the level's whole reward
    }
    EXPECT_EQ(prefs.getInt(keys::LevelsUnlocked), completed.back() + 1);

    int bought = 0;
    int trainsOwned = 0;
    for (const content::TrainDef& train : trains->trains) {
        if (prefs.getInt(keys::trainStatus(train.number)) != 1) continue;
        bought += train.price;
        ++trainsOwned;
    }
    EXPECT_GT(trainsOwned, 1) << "the career should afford a train or two";
    // The best train owned is the one taken into the levels.
    EXPECT_EQ(prefs.getInt(keys::SelTrain), trainsOwned);
    EXPECT_EQ(prefs.getInt(keys::TotalMoney), paid - bought);
}

TEST_F(CareerRun, FromTheMenuTheRatePopUpAfterLevelTenIsDeclinedAndTheCareerGoesOn) {
    {
        tl::Log prefsLog;
        tl::Prefs prefs(dir, prefsLog);
        prefs.setString(keys::IsgameStarted, "true");
        prefs.setInt(keys::LevelsUnlocked, 10);
    }
    int code = -1;
    const std::vector<std::string> log =
        run("--headless --autopilot --scene Menu --seconds 700 --log", code);
    ASSERT_EQ(code, 0);

    auto at = [&](const std::string& line) {
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(log.size());
    const auto complete = at("CL: 10UL: 10");
    const auto declined = at("autopilot presses CloseRateButton in LevelComplete");
    const auto nextLevel = at("Scene loaded: Level11");
    ASSERT_LT(complete, end);
    ASSERT_LT(declined, end) << "the rate pop-up was not closed";
    EXPECT_LT(complete, declined);
    EXPECT_LT(declined, nextLevel) << "the career did not go on to level 11";
    EXPECT_EQ(at("autopilot presses RateBtn in LevelComplete"), end);

    tl::Log prefsLog;
    tl::Prefs prefs(dir, prefsLog);
    EXPECT_TRUE(prefs.hasKey(keys::Rate));
    EXPECT_EQ(prefs.getInt(keys::LevelsUnlocked), 11);
}

// Both failure screens are answered with their retry button. Opened without a level before them
// and before the tutorial was ever won, a retry counts the tutorial as seen and goes to the menu,
// which passes on to the garage: the career goes on from there.
TEST_F(CareerRun, AFailureScreenIsRetriedAndTheCareerGoesOn) {
    for (const std::string scene : {"LevelFail", "levelFailed"}) {
        SCOPED_TRACE(scene);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        int code = -1;
        const std::vector<std::string> log =
            run("--headless --autopilot --scene " + scene + " --seconds 6 --log", code);
        ASSERT_EQ(code, 0);
        const auto retried =
            std::find(log.begin(), log.end(), "autopilot presses RetryButton in " + scene);
        ASSERT_NE(retried, log.end());
        EXPECT_NE(std::find(retried, log.end(), "Scene loaded: TrainSelection"), log.end());
        tl::Log prefsLog;
        EXPECT_EQ(tl::Prefs(dir, prefsLog).getString(keys::IsgameStarted), "true");
    }
}

} // namespace
