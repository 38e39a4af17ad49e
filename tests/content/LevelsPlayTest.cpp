// Every level of the game, played headless by the autopilot through the real binary: each
// must end on the complete screen with three stars and time left, and a mid level must be
// won with every train of the garage. Each case is a test of its own so they run in parallel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "content/LevelTable.h"
#include "support/GameBinary.h"

namespace {

struct Play {
    int level;
    int train; // 0: the train a new player has
};

class LevelPlay : public ::testing::TestWithParam<Play> {};

TEST_P(LevelPlay, TheAutopilotWinsWithThreeStarsAndTimeToSpare) {
    const Play p = GetParam();
    const testing_support::TestFolder folder("tracklight-play");
    // The tutorial is a new player's; later levels are played by a returning one, so that the
    // level's own table applies.
    if (p.level > 0) ASSERT_EQ(folder.run("prefs set-text IsgameStarted true").code, 0);
    if (p.train > 0)
        ASSERT_EQ(folder.run("prefs set-int SelTrain " + std::to_string(p.train)).code, 0);
    const testing_support::GameRun run =
        folder.run("--headless --scene Level" + std::to_string(p.level) + " --autopilot --report");
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string& out = run.out;
    const nlohmann::json r = nlohmann::json::parse(out.substr(out.rfind('{')));
    EXPECT_EQ(r["result"], "completed") << r.dump(1);
    EXPECT_EQ(r["finalScene"], "LevelComplete");
    EXPECT_EQ(r["stars"], 3) << r.dump(1);
    ASSERT_TRUE(r["comfort"].is_number_integer()) << r.dump(1);
    ASSERT_TRUE(r["timeLeft"].is_number()) << r.dump(1);
    if (p.level > 0) {
        content::DataErrors errors;
        const auto table = content::loadShippedLevelTable(errors);
        ASSERT_TRUE(table) << errors.text();
        const content::LevelEntry* entry = table->find(p.level);
        ASSERT_NE(entry, nullptr);
        // A good driver has a tenth of the allowance in hand.
        EXPECT_GE(r["timeLeft"].get<double>(), 0.1 * entry->TotalTime) << r.dump(1);
    } else {
        EXPECT_GT(r["timeLeft"].get<double>(), 0.0) << r.dump(1);
    }
}

std::vector<Play> everyLevel() {
    std::vector<Play> plays;
    for (int level = 0; level <= 20; ++level)
        plays.push_back({level, 0});
    return plays;
}

std::vector<Play> everyTrainOnAMidLevel() {
    std::vector<Play> plays;
    for (int train = 1; train <= 9; ++train)
        plays.push_back({10, train});
    return plays;
}

std::string nameOf(const ::testing::TestParamInfo<Play>& info) {
    return "Level" + std::to_string(info.param.level) +
           (info.param.train ? "_Train" + std::to_string(info.param.train) : "");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelPlay, ::testing::ValuesIn(everyLevel()), nameOf);
INSTANTIATE_TEST_SUITE_P(EveryTrain, LevelPlay, ::testing::ValuesIn(everyTrainOnAMidLevel()),
                         nameOf);

} // namespace
