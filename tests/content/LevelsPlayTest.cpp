// Every level of the game, played headless by the autopilot through the real binary, judged by
// the same code as `--check-content --play`: each level with the slowest and the fastest train
// must end on the complete screen with three stars and a tenth of the allowance in hand, and a
// mid level must be won with every other train of the garage too. The autopilot drives as a
// good driver would, so every run's ride is comfortable besides. Each run is a test of its own
// so they run in parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "content/DataFile.h"
#include "content/LevelTable.h"
#include "content/TrainTable.h"
#include "tools/ContentCheck.h"
#include "tools/LevelPlayCheck.h"

namespace tools {
// Test names already say which run; this keeps the parameter readable in failures.
void PrintTo(const PlayRun& run, std::ostream* os) {
    *os << "Level" << run.level << " with train " << run.train;
}
} // namespace tools

namespace {

class LevelPlay : public ::testing::TestWithParam<tools::PlayRun> {};

TEST_P(LevelPlay, TheAutopilotWinsWithThreeStarsTimeToSpareAndAComfortableRide) {
    content::DataErrors errors;
    const auto table = content::loadShippedLevelTable(errors);
    const auto trains = content::loadShippedTrainTable(errors);
    ASSERT_TRUE(table && trains) << errors.text();
    const tools::PlaySetup setup{TRACKLIGHT_BINARY, content::dataDirectory(), &*table, &*trains};
    const tools::PlayOutcome o = tools::playLevel(setup, GetParam());
    EXPECT_EQ(o.fault(), "");
    EXPECT_EQ(o.exceptions, 0) << o.firstFault;
    EXPECT_EQ(o.errorLines, 0) << o.firstFault;
    ASSERT_TRUE(o.comfort.has_value()) << "no comfort score in the report";
    EXPECT_GE(*o.comfort, 90) << "the ride comfort";
}

content::TrainTable shippedTrains() {
    content::DataErrors errors;
    auto trains = content::loadShippedTrainTable(errors);
    return trains ? *trains : content::TrainTable{};
}

std::vector<tools::PlayRun> everyLevel() {
    std::vector<int> levels;
    for (int level = 0; level <= tools::kMapLevels; ++level)
        levels.push_back(level);
    return tools::judgingRuns(levels, shippedTrains());
}

// The trains the runs of every level leave out, on a mid level.
std::vector<tools::PlayRun> theOtherTrainsOnAMidLevel() {
    const std::vector<tools::PlayRun> judging = tools::judgingRuns({10}, shippedTrains());
    std::vector<tools::PlayRun> plays;
    for (int train = 1; train <= tools::kTrains; ++train)
        if (std::none_of(judging.begin(), judging.end(),
                         [&](const tools::PlayRun& r) { return r.train == train; }))
            plays.push_back({10, train});
    return plays;
}

std::string nameOf(const ::testing::TestParamInfo<tools::PlayRun>& info) {
    return "Level" + std::to_string(info.param.level) + "_Train" + std::to_string(info.param.train);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelPlay, ::testing::ValuesIn(everyLevel()), nameOf);
INSTANTIATE_TEST_SUITE_P(EveryTrain, LevelPlay, ::testing::ValuesIn(theOtherTrainsOnAMidLevel()),
                         nameOf);

} // namespace
