// The game's command line end to end: the real binary, a fresh data directory per test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameBinary.h"
#include "support/RunReport.h"

namespace {

using Result = testing_support::GameRun;

// Runs made through one fixture share its folder, which is how a prefs command prepares the store
// for the game run after it. The folder belongs to one test, so the tests don't see each other's
// progress.
class Run : public ::testing::Test {
  protected:
    Result run(const std::string& args) { return folder.run(args); }
    nlohmann::json report(const Result& r) { return testing_support::reportOf(r); }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is handed to a run.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }

    testing_support::TestFolder folder{"tracklight-run"};
    // Bound to folder's path, so folder must stay declared above it.
    const std::filesystem::path& dir = folder.path();
};

} // namespace

TEST_F(Run, TheTutorialCompletesWithTheStationSequenceInOrder) {
    Result r = run("--headless --scene Level0 --autopilot --log --report");
    ASSERT_EQ(r.code, 0) << r.out;
    const nlohmann::json j = report(r);
    EXPECT_EQ(j["result"], "completed");
    EXPECT_EQ(j["finalScene"], "LevelComplete");
    EXPECT_EQ(j["stars"], 3);
    EXPECT_EQ(j["stationsReached"], 1);
    for (const char* key : {"scene", "state", "failType", "xp", "totalStations", "speed",
                            "maxSpeed", "speedLimit", "timeLeft", "gameSeconds", "realSeconds"})
        EXPECT_TRUE(j.contains(key)) << key;
    // Doors open and close at the start station, the stop, then the passengers step out and
    // the doors open once more.
    std::size_t at = 0;
    // Other log lines may stand between these, but the order is fixed.
    for (const char* line :
         {"I Doooor", "I Open", "I Doooor", "I FinishAction", "I engine collided",
          "I Level Finished", "I Open", "I Scene loaded: LevelComplete"}) {
        // The search resumes one past the last match, so a line listed twice, such as "I Doooor",
        // needs two separate occurrences. The assertion must come before the increment: npos plus
        // one wraps to 0, and the next search would start again from the top.
        at = r.out.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line;
        ++at;
    }
}

TEST_F(Run, LevelOneWithItsOwnTableCompletesAllThreeStops) {
    ASSERT_EQ(run("prefs set-text IsgameStarted true").code, 0);
    Result r = run("--headless --scene Level1 --autopilot --report");
    ASSERT_EQ(r.code, 0) << r.out;
    const nlohmann::json j = report(r);
    EXPECT_EQ(j["result"], "completed");
    EXPECT_EQ(j["stationsReached"], 3);
    EXPECT_EQ(j["totalStations"], 3);
}

TEST_F(Run, NeverRaisingTheThrottleLosesTheLevelOnTime) {
    ASSERT_EQ(run("prefs set-text IsgameStarted true").code, 0);
    // Each action line is a time in seconds and then the action, so the door is pressed at 5 and
    // at 8. The run has no --seconds, so it is the level's own clock that ends it.
    const auto script = write("idle.txt", "# only the doors, never the throttle\n5 door\n8 door\n");
    Result r = run("--headless --scene Level1 --actions " + script.string() + " --report");
    // Losing the level is still a run that worked: the exit code stays 0 and only the report tells
    // the loss.
    ASSERT_EQ(r.code, 0) << r.out;
    const nlohmann::json j = report(r);
    EXPECT_EQ(j["result"], "failed");
    EXPECT_EQ(j["failType"], "TimeOut");
    EXPECT_EQ(j["finalScene"], "LevelFail");
    EXPECT_LT(j["timeLeft"].get<double>(), 0.05);
}

TEST_F(Run, TheLogFileKeepsTheLastThreeRuns) {
    // Four runs for three kept files: the newest has the plain name, .1 and .2 are the two before
    // it, and the Menu run, the oldest, has to drop out.
    const char* scenes[] = {"Menu", "LevelFail", "LevelComplete", "TrainSelection"};
    for (const char* scene : scenes)
        ASSERT_EQ(run(std::string("--headless --seconds 0.1 --scene ") + scene).code, 0) << scene;
    // A file that can't be opened reads as an empty text. That fails the checks that look for a
    // scene, but would pass the last one, which looks for an absence; the TrainSelection check on
    // the same file covers that.
    auto read = [&](const std::string& name) {
        std::ifstream in(dir / "state" / "tracklight" / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(read("tracklight.log").find("I Scene loaded: TrainSelection"), std::string::npos);
    EXPECT_NE(read("tracklight.log.1").find("I Scene loaded: LevelComplete"), std::string::npos);
    EXPECT_NE(read("tracklight.log.2").find("I Scene loaded: LevelFail"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "state" / "tracklight" / "tracklight.log.3"));
    EXPECT_EQ(read("tracklight.log").find("Scene loaded: Menu"), std::string::npos)
        << "each run has a file of its own";
}

TEST_F(Run, BadInputEndsWithAMessageAndExitCodeTwo) {
    const auto bad = write("bad.txt", "1 throttle 0.5\n2 fly high\n");
    // Several values are well-formed numbers that must still be refused. 4294967297 is 2 to the
    // power 32 plus 1 and would become a width of 1 if cut to 32 bits, and 1e308 fits a double but
    // lies far beyond 3600. /dev/zero has no end, so reading must stop at the size limit instead
    // of waiting for the end of the file.
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --bogus", "unknown argument: --bogus"},
        {"--headless --scene Nowhere", "unknown scene: Nowhere"},
        {"--headless --seconds soon", "--seconds needs a number"},
        {"--headless --actions " + bad.string(), "line 2: unknown action 'fly'"},
        {"--headless --actions " + (dir / "missing.txt").string(), "cannot read the actions file"},
        {"--headless --actions " + dir.string(), "is a folder"},
        {"--headless --actions /dev/zero", "an actions script is at most 4 MiB"},
        {"--headless --seconds 0x10", "--seconds needs a number of seconds from 0 to 86400"},
        {"--headless --seconds 1e9", "--seconds needs a number of seconds from 0 to 86400"},
        {"--headless --dt 1e-300", "--dt needs a frame time from 0.001 to 1 second"},
        {"--headless --seed ' 5'", "--seed needs a whole number"},
        {"--headless --seed +5", "--seed needs a whole number"},
        {"--screenshot x.png --at 1e308", "--at needs a number of game seconds from 0 to 3600"},
        {"--screenshot x.png --size 4294967297x1", "--size needs WIDTHxHEIGHT"},
        {"--screenshot x.png --size 1280x", "--size needs WIDTHxHEIGHT"},
    };
    for (const auto& [args, message] : cases) {
        Result r = run(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find(message), std::string::npos) << args << "\n" << r.out;
    }
}

TEST_F(Run, PrefsCommandsReadTheArrayEncoding) {
    // The set and the get are separate processes, so the value must pass through the saved store.
    EXPECT_EQ(run("prefs set-array StarsSaved 1,2,3").code, 0);
    Result got = run("prefs get StarsSaved");
    EXPECT_EQ(got.out, "AQEAAAACAAAAAwAAAA==\n");
    EXPECT_EQ(run("prefs set-text Broken AgcAAAA=").code, 0);
    // An array that can't be read is not a failure of the command: the code stays 0 and the logged
    // error is the only sign.
    Result broken = run("prefs get-array Broken");
    EXPECT_EQ(broken.code, 0);
    EXPECT_NE(broken.out.find("E Prefs:"), std::string::npos) << broken.out;
}

TEST_F(Run, AResultScreenEndsTheRunUnlessTheScriptStillHasActionsWaiting) {
    // With no action waiting, the result screen ends the run almost at once, although no --seconds
    // was given.
    const nlohmann::json alone = report(run("--headless --scene LevelFail --report"));
    EXPECT_LT(alone["realSeconds"].get<double>(), 0.1);

    // Retrying a lost tutorial marks it as seen, so the press shows in the store afterwards.
    const auto script = write("retry.txt", "1 click RetryButton\n");
    Result r =
        run("--headless --scene LevelFail --seconds 4 --actions " + script.string() + " --report");
    ASSERT_EQ(r.code, 0) << r.out;
    // The action waiting at second 1 keeps the run alive past the result screen, and it then lasts
    // the full 4 seconds. At the default 60 frames a second the tolerance of 0.05 is three frames.
    EXPECT_NEAR(report(r)["realSeconds"].get<double>(), 4.0, 0.05);
    EXPECT_EQ(run("prefs get IsgameStarted").out, "true\n");
}

TEST_F(Run, TheCompleteScreenHasItsFrameBeforeTheRunEnds) {
    Result r = run("--headless --scene Level0 --autopilot --report");
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(report(r)["finalScene"], "LevelComplete");
    // The tutorial's gift and the unlock are written by the screen itself.
    EXPECT_EQ(run("prefs get-int TotalMoney").out, "100\n");
    // Both values are read by later processes. Had the run ended before the screen wrote them, the
    // keys would be missing and get-int would print 0.
    EXPECT_EQ(run("prefs get-int LevelsUnlocked").out, "1\n");
}

TEST_F(Run, AStoreThatCannotBeSavedIsSaidAndPrefsWritesFail) {
    // A plain file stands where the folder should be, so creating the directory fails whatever
    // rights the user has; taking away write permission would not stop root.
    const auto blocker = write("blocker", "a file where the data folder should be");
    const std::string dataDir = " --data-dir " + blocker.string();
    const Result play =
        testing_support::runGame("--headless --scene Level1 --seconds 0.1" + dataDir);
    // The game warns and plays on without saving. The prefs command exists only to store, so the
    // same folder makes it fail, with 1 and not the 2 of bad usage.
    EXPECT_EQ(play.code, 0) << play.out;
    EXPECT_NE(play.out.find("Progress cannot be saved: cannot create the data directory"),
              std::string::npos)
        << play.out;
    const Result set = testing_support::runGame("prefs set-int TotalMoney 5" + dataDir);
    EXPECT_EQ(set.code, 1) << set.out;
    EXPECT_NE(set.out.find("could not store 'TotalMoney'"), std::string::npos) << set.out;
}

TEST_F(Run, StoredValuesOutsideWhatExistsAreNamedAndClamped) {
    // One value lies below the range and the other is the largest 32-bit integer, where even
    // adding one would overflow.
    const struct {
        std::string key, value, scene, expected;
    } cases[] = {
        {"LevelsUnlocked", "-5", "LevelSelection", "LevelsUnlocked -5 is below the first level"},
        {"SelTrain", "2147483647", "TrainSelection", "SelTrain 2147483647 is not a train (1 to 9)"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run("prefs set-int " + c.key + " " + c.value).code, 0);
        const Result r = run("--headless --log --seconds 3 --scene " + c.scene);
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
        // The raw number must not find its way into a level name.
        EXPECT_EQ(r.out.find("Level-5"), std::string::npos) << r.out;
    }
}

TEST_F(Run, TheSameSeedGivesTheSameRunToTheBit) {
    // Each run in a fresh store of its own, so nothing the first one saved steers the second.
    const auto playLevel3 = [] {
        testing_support::TestFolder store("tracklight-seed");
        EXPECT_EQ(store.run("prefs set-text IsgameStarted true").code, 0);
        return store.run(
            "--headless --scene Level3 --autopilot --seed 7 --seconds 150 --log --report");
    };
    const Result first = playLevel3();
    const Result second = playLevel3();
    ASSERT_EQ(first.code, 0) << first.out;
    // The length check keeps two empty traces from counting as a match.
    const std::string trace = report(first)["trace"];
    EXPECT_EQ(trace.size(), 16u);
    EXPECT_EQ(report(second)["trace"], trace);
    // The whole output is compared, so a log line that carried the time of day or a measured
    // duration would break this test.
    EXPECT_EQ(first.out, second.out) << "every log line and the report, the same";
}

TEST_F(Run, TheGameDataComeFromTheFolderTheDataOptionNames) {
    // The folder exists but holds no routes, so --data accepts it and the content check is what
    // finds the faults, with code 1. A folder that doesn't exist is refused as a bad argument,
    // with code 2.
    const std::filesystem::path data = dir / "game-data";
    std::filesystem::create_directories(data / "routes");
    const Result check = run("--data " + data.string() + " --check-content");
    EXPECT_EQ(check.code, 1) << "an empty folder has faults";
    EXPECT_NE(check.out.find("content check of " + data.string()), std::string::npos) << check.out;
    const Result level = run("--data " + data.string() + " --headless --scene Level1 --seconds 1");
    EXPECT_EQ(level.code, 2) << level.out;
    EXPECT_NE(level.out.find("unknown scene: Level1"), std::string::npos)
        << "the levels are those of that folder: " << level.out;
    const Result missing = run("--data " + (dir / "nowhere").string() + " --headless");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.out.find("--data: no folder at"), std::string::npos) << missing.out;
}

TEST_F(Run, TheProfileReportsEveryPhaseTheLoadsAndTheLargestFrame) {
    Result r = run("--headless --scene Level0 --seconds 2 --profile");
    ASSERT_EQ(r.code, 0) << r.out;
    // The profile is the last line. The output ends in a newline, so the search starts one
    // character before it: in "a\nb\n" it starts at index 2, finds the newline at 1 and keeps
    // "b\n". If there is just one line, npos plus one wraps to 0 and the whole text is taken.
    const std::string line = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
    const nlohmann::json j = nlohmann::json::parse(line);
    ASSERT_TRUE(j.contains("profile")) << line;
    const nlohmann::json& p = j["profile"];
    // Two seconds at the default 60 frames a second.
    EXPECT_EQ(p["frames"], 120);
    for (const char* phase : {"start", "fixedUpdate", "physics", "bullet", "update", "interface",
                              "lateUpdate", "drawPreparation", "glSubmission", "load", "other"}) {
        ASSERT_TRUE(p["phases"].contains(phase)) << phase;
        const nlohmann::json& f = p["phases"][phase];
        // Not strictly less, since a phase that does no work has 0 for all three figures.
        EXPECT_LE(f["p50"].get<double>(), f["p99"].get<double>()) << phase;
        EXPECT_LE(f["p99"].get<double>(), f["max"].get<double>()) << phase;
    }
    // Headless: nothing is drawn.
    EXPECT_EQ(p["phases"]["glSubmission"]["max"], 0.0);
    ASSERT_EQ(p["loads"].size(), 1u);
    EXPECT_EQ(p["loads"][0]["scene"], "Level0");
    EXPECT_GT(p["loads"][0]["ms"].get<double>(), 0.0);
    // Bounded from below only: the largest frame may be longer than the frame maximum, but not
    // shorter by more than a thousandth of a millisecond.
    EXPECT_GE(p["largestFrame"]["ms"].get<double>(), p["frame"]["max"].get<double>() - 1e-3);
    EXPECT_EQ(p["largestFrame"]["scene"], "Level0");
    EXPECT_GT(p["firstFrameMs"].get<double>(), 0.0);
    EXPECT_TRUE(p["pictureMs"].is_null()); // no picture taken

    // A picture of the start scene: no frame is stepped, and the picture's time is given.
    const std::string png = (dir / "start.png").string();
    // --headless is left out because that mode draws nothing, and this run has to produce a
    // picture.
    r = run("--screenshot " + png + " --at 0 --size 320x200 --profile");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(png));
    const nlohmann::json picture =
        nlohmann::json::parse(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1))["profile"];
    EXPECT_EQ(picture["frames"], 0);
    EXPECT_GT(picture["pictureMs"].get<double>(), 0.0);
}
