// Recording a run and playing it back through the real binary: the replay reaches the same
// report (the train's pose hashed at every second included) and the same log, and a recording
// or a run code this game cannot play is refused with a message.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/replay/Recording.h"
#include "engine/replay/RunCode.h"
#include "support/GameBinary.h"
#include "support/RunReport.h"

namespace {

using Result = testing_support::GameRun;

nlohmann::json report(const Result& r) {
    return testing_support::reportOf(r);
}

// The game's own log lines, without the tools' (the autopilot's and the script's notes, which
// a replay has no tools to write) and the keeping of the best run (a replay keeps none).
std::vector<std::string> gameLog(const Result& r) {
    std::vector<std::string> lines;
    // Everything before the report, the last line.
    std::istringstream in(r.out.substr(0, r.out.rfind("\n{") + 1));
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("I autopilot") && !line.starts_with("I actions line") &&
            !line.starts_with("I Best run of"))
            lines.push_back(line);
    return lines;
}

tl::Recording recordingIn(const std::filesystem::path& file) {
    auto r = tl::readRecording(testing_support::fileBytes(file));
    EXPECT_TRUE(std::holds_alternative<tl::Recording>(r)) << file;
    return std::holds_alternative<tl::Recording>(r) ? std::get<tl::Recording>(r) : tl::Recording{};
}

// Every device and every on-screen control the script can work, the drive scripts/same-run.sh
// plays too.
const std::filesystem::path kDrive =
    std::filesystem::path(TRACKLIGHT_TEST_FIXTURES) / "every-device.actions";

} // namespace

// Level1 (a plain line), Level3 (signals, AI trains), Level9 (a junction and a barricade).
class ReplayOf : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplayOf, RecordedRunsReplayToTheSameReportAndLog) {
    const struct {
        const char* level;
        bool autopilot;
    } cases[] = {{GetParam(), false}, {GetParam(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + (c.autopilot ? " with the autopilot" : " scripted"));
        testing_support::TestFolder store("tracklight-replay");
        ASSERT_EQ(store.run("prefs set-text IsgameStarted true").code, 0);
        const auto dir = store.path();
        const std::string how =
            c.autopilot ? " --autopilot" : " --seconds 40 --actions " + kDrive.string();
        const Result made = store.run("--headless --log --report --scene " + std::string(c.level) +
                                      how + " --record " + (dir / "run.tlrec").string());
        ASSERT_EQ(made.code, 0) << made.out;
        const Result again =
            store.run("--headless --log --report --replay " + (dir / "run.tlrec").string() +
                      " --record " + (dir / "again.tlrec").string());
        ASSERT_EQ(again.code, 0) << again.out;
        EXPECT_EQ(report(again), report(made));
        EXPECT_EQ(gameLog(again), gameLog(made));
        // Every pose sampled four times a second matched on the way (or the replay would have
        // said where it drove otherwise), and the replay records the very same run.
        EXPECT_EQ(testing_support::fileBytes(dir / "again.tlrec"),
                  testing_support::fileBytes(dir / "run.tlrec"));
        if (c.autopilot) {
            EXPECT_EQ(report(made)["result"], "completed");
            // A completed run is kept as the level's best.
            const tl::Recording kept =
                recordingIn(dir / "replays" / (std::string(c.level) + ".tlrec"));
            ASSERT_TRUE(kept.result.has_value());
            EXPECT_EQ(kept.result->stars, report(made)["stars"]);
        }
        if (!c.autopilot && std::string(c.level) == "Level1") {
            // The same run from its code, as a friend would paste it.
            const std::string code = tl::encodeRunCode(recordingIn(dir / "run.tlrec"));
            EXPECT_LT(code.size(), 300u) << code;
            const Result fromCode = store.run("--headless --log --report --replay-code " + code);
            ASSERT_EQ(fromCode.code, 0) << fromCode.out;
            EXPECT_EQ(report(fromCode), report(made));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ReplayRun, ReplayOf, ::testing::Values("Level1", "Level3", "Level9"));

TEST(ReplayRun, RecordingsAndCodesThisGameCannotPlayAreRefused) {
    testing_support::TestFolder store("tracklight-replay-refused");
    const auto dir = store.path();
    const Result made =
        store.run("--headless --scene Level1 --seconds 2 --record " + (dir / "run.tlrec").string());
    ASSERT_EQ(made.code, 0) << made.out;
    const tl::Recording good = recordingIn(dir / "run.tlrec");
    const struct {
        const char* what;
        void (*change)(tl::Recording&);
        const char* says;
    } cases[] = {
        {"another version", [](tl::Recording& r) { r.gameVersion = "0.0.1"; },
         "recorded by version 0.0.1"},
        {"other content", [](tl::Recording& r) { r.contentChecksum = "0123456789abcdef"; },
         "recorded on other levels"},
        {"a level the game lacks", [](tl::Recording& r) { r.scene = "Level99"; },
         "Level99, a level this game does not have"},
    };
    for (const auto& c : cases) {
        tl::Recording r = good;
        c.change(r);
        std::ofstream(dir / "bad.tlrec") << tl::writeRecording(r);
        for (const std::string& how : {"--replay " + (dir / "bad.tlrec").string(),
                                       "--replay-code " + tl::encodeRunCode(r)}) {
            const Result refused = store.run("--headless " + how);
            EXPECT_EQ(refused.code, 1) << c.what << ": " << refused.out;
            EXPECT_NE(refused.out.find(c.says), std::string::npos) << c.what << ": " << refused.out;
        }
    }
    std::ofstream(dir / "damaged.tlrec")
        << testing_support::fileBytes(dir / "run.tlrec").substr(0, 100);
    const Result damaged = store.run("--headless --replay " + (dir / "damaged.tlrec").string());
    EXPECT_EQ(damaged.code, 1);
    EXPECT_NE(damaged.out.find("is refused: the recording has no checksum line"), std::string::npos)
        << damaged.out;
    const Result garbage = store.run("--headless --replay-code TL1AAAA");
    EXPECT_EQ(garbage.code, 1);
    EXPECT_NE(garbage.out.find("the run code"), std::string::npos) << garbage.out;
}

TEST(ReplayRun, ARecordingWhoseInputWasChangedSaysWhereItsReplayDiverged) {
    testing_support::TestFolder store("tracklight-replay-diverged");
    ASSERT_EQ(store.run("prefs set-text IsgameStarted true").code, 0);
    const auto dir = store.path();
    const Result made = store.run("--headless --scene Level1 --autopilot --seconds 60 --record " +
                                  (dir / "run.tlrec").string());
    ASSERT_EQ(made.code, 0) << made.out;
    tl::Recording r = recordingIn(dir / "run.tlrec");
    // The throttle slider never opened: the train stands where the recorded one ran off.
    int changed = 0;
    for (tl::RecordedEvent& e : r.events)
        if (!e.slider.empty()) {
            e.input.x = 0.0f;
            ++changed;
        }
    ASSERT_GT(changed, 0);
    std::ofstream(dir / "changed.tlrec") << tl::writeRecording(r);
    const Result replayed =
        store.run("--headless --log --replay " + (dir / "changed.tlrec").string());
    EXPECT_EQ(replayed.code, 1) << replayed.out;
    EXPECT_NE(replayed.out.find("tracklight: replay diverged at "), std::string::npos)
        << replayed.out;
    EXPECT_NE(replayed.out.find("the recording has it at"), std::string::npos) << replayed.out;
}
