// The content check on copies of the shipped data with one fault each: the fault is reported
// with its file and place, and nothing else changes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/Run.h"
#include "content/DataFile.h"
#include "support/GameBinary.h"
#include "tools/ContentCheck.h"
#include "tools/LevelPlayCheck.h"

// Index of this file:
// [SECTION] Fixture
// [SECTION] Faults of the files
// [SECTION] The shipped content, the command and the play check

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// [SECTION] Fixture

class ContentCheck : public ::testing::Test {
  protected:
    // The order matters: the baseline has to be taken from the untouched copy, before a test edits
    // anything, or the fault under test would count as an old one.
    void SetUp() override {
        folder = std::make_unique<testing_support::TestFolder>("tracklight-content");
        dir = folder->path();
        copyData();
        baseline = tools::checkContent(dir).faults;
    }
    /// A small copy: the tables and two routes (the missing routes are faults of the baseline),
    /// so that each check builds two level scenes, not all of them.
    void copyData() {
        const fs::path from = content::dataDirectory();
        // Emptying the folder first lets a test call this again to undo its edits. It is also
        // needed for the copies below, since fs::copy without options fails when the target file
        // already exists.
        for (const auto& entry : fs::directory_iterator(dir))
            fs::remove_all(entry.path());
        fs::create_directories(dir / "routes");
        for (const char* file :
             {"trains.json", "levels.json", "routes/Level0.json", "routes/Level1.json"})
            fs::copy(from / file, dir / file);
        // Without the recursive option this copies the files directly inside pictures, not those
        // of deeper folders.
        if (fs::exists(from / "pictures")) fs::copy(from / "pictures", dir / "pictures");
    }

    // Parses the file, lets the change work on the tree and writes it back. Both streams are
    // temporaries, so the reader is closed before the writer truncates the file, and the new text
    // is flushed before the next check reads it. Keys come back in sorted order and a key can
    // occur once, so faults of the raw text cannot be made this way.
    void edit(const std::string& file, const std::function<void(json&)>& change) {
        json j = json::parse(std::ifstream(dir / file));
        change(j);
        std::ofstream(dir / file) << j.dump(2);
    }
    /// The faults the change added to those the shipped copy has.
    std::vector<std::string> newFaults() {
        // Faults are compared as whole lines. An old fault whose wording changes therefore counts
        // as new, while one that disappears goes unnoticed. The result keeps the order in which
        // the check reported them.
        std::vector<std::string> added;
        for (const std::string& f : tools::checkContent(dir).faults)
            if (std::find(baseline.begin(), baseline.end(), f) == baseline.end())
                added.push_back(f);
        return added;
    }

    std::unique_ptr<testing_support::TestFolder> folder;
    fs::path dir;
    // Taken once per test in SetUp. It stays valid after a later copyData, because that restores
    // the same files.
    std::vector<std::string> baseline;
};

// One fault per line, and an empty string for no faults, so comparing the result with "" both
// tests for a clean check and prints whatever was found.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// One edit of one file and the message it should lead to. The path is relative to the data folder,
// and the change receives that file's whole parsed tree.
struct Fault {
    const char* what;
    const char* file;
    std::function<void(json&)> change;
    const char* expected; // the start of the one new fault line
};

// [SECTION] Faults of the files

TEST_F(ContentCheck, NamesTheFileAndPlaceOfEachFault) {
    // Places in the messages count from 0, while levels count from 1: levels[0] belongs to Level1,
    // and erasing levels[19] removes level 20. Likewise, erasing trains[8] takes the ninth train
    // and leaves the 8 that the message reports.
    const Fault cases[] = {
        {"an AI train's signal that does not exist", "routes/Level1.json",
         [](json& j) { j["aiTrains"][0]["signal"] = "Signal9"; },
         "routes/Level1.json: /aiTrains/0/signal: no object named \"Signal9\""},
        {"a route without stations", "routes/Level1.json", [](json& j) { j.erase("stations"); },
         "routes/Level1.json: /stations"},
        {"a junction whose spur is too short to branch", "routes/Level1.json",
         [](json& j) { j["junctions"][0]["spurLength"] = 5; },
         "routes/Level1.json: /junctions/0/spurLength"},
        {"the table's stops against the route", "levels.json",
         [](json& j) { j["levels"][0]["TotalStops"] = 5; },
         "levels.json: /levels/0/TotalStops: 5 stops, but routes/Level1.json has 3"},
        {"the table's last station against the route", "levels.json",
         [](json& j) { j["levels"][0]["endStation"] = "Nowhere"; },
         "levels.json: /levels/0/endStation"},
        {"three stars out of reach", "levels.json", [](json& j) { j["levels"][0]["maxXP"] = 9999; },
         "levels.json: /levels/0/maxXP: 9999 XP cannot be earned"},
        {"a level without a table entry", "levels.json", [](json& j) { j["levels"].erase(19); },
         "levels.json: /levels: no entry for level 20"},
        {"a train missing from the garage", "trains.json", [](json& j) { j["trains"].erase(8); },
         "trains.json: /trains: 8 trains"},
        {"a misspelt key", "routes/Level1.json",
         [](json& j) {
             // The value moves unchanged to the misspelt key, so the name is what is wrong and not
             // the limits themselves.
             j["speedLimts"] = j["speedLimits"];
             j.erase("speedLimits");
         },
         "routes/Level1.json: /speedLimts: unknown key; did you mean speedLimits?"},
        {"two stations of one name", "routes/Level1.json",
         [](json& j) { j["stations"][2]["name"] = j["stations"][1]["name"]; },
         "routes/Level1.json: /stations/2/name: \"Fernhill\" is the name of station 1 too"},
        {"an allowance the quickest drive overruns", "levels.json",
         [](json& j) { j["levels"][0]["TotalTime"] = 150; },
         "levels.json: /levels/0/TotalTime: 150 s cannot be met: the quickest drive with train 1 "
         "(Meadow Sprinter) within the limits reaches the last stop after "},
        {"a signal red from the start that nothing clears", "routes/Level1.json",
         [](json& j) {
             // Replaces the route's whole signal list. The signal is red from the start and no AI
             // train names it, so there is nothing to turn it clear.
             j["signals"] = json::parse(R"([{"name": "Signal1", "at": 1500, "red": true}])");
         },
         "routes/Level1.json: /signals/0: \"Signal1\" stays red: it shows red at the start and "
         "nothing clears it (no AI train names it as its signal)"},
        {"a signal whose AI train is removed before it clears it", "routes/Level1.json",
         [](json& j) {
             // Here the signal does not start red; the AI train's activator turns it so. The
             // signal has to be in the list under the name the train uses, or the check would meet
             // the unknown name of the first case instead. With destroyAt just 5 past crossAt, the
             // train is gone before it clears the signal.
             j["signals"] = json::parse(R"([{"name": "Signal1", "at": 1500}])");
             j["aiTrains"][0]["signal"] = "Signal1";
             j["aiTrains"][0]["crossAt"] = 400;
             j["aiTrains"][0]["destroyAt"] = 405;
         },
         "routes/Level1.json: /signals/0: \"Signal1\" stays red: /aiTrains/0's activator turns it "
         "red and nothing clears it (/aiTrains/0 is removed at its destroyAt"},
        {"a start past a junction", "routes/Level1.json", [](json& j) { j["trainStart"] = 2250; },
         "routes/Level1.json: /trainStart: the locomotive starts at 2250 m (the start station's "
         "\"at\" when not given), past the junction at 2200 m (/junctions/0)"},
        {"a station name in a script the font lacks", "routes/Level1.json",
         [](json& j) { j["stations"][2]["name"] = "Oak 東京"; },
         "routes/Level1.json: /stations/2/name: \"Oak 東京\" has characters the game's font "
         "(DejaVu Sans) cannot draw: U+6771, U+4EAC"},
        {"a climb the first train cannot make", "routes/Level1.json",
         [](json& j) { j["track"][2]["grade"] = 4; },
         "routes/Level1.json: /track/2/grade: a 4.00 % climb that train 1 (Meadow Sprinter), the "
         "train every player has, cannot make"},
    };
    for (const Fault& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the files for each case, so that faults do not pile up from one case to the
        // next and each edit is judged alone.
        copyData();
        edit(c.file, c.change);
        const std::vector<std::string> added = newFaults();
        ASSERT_FALSE(added.empty()) << "no new fault";
        // One matching line is enough, because a single edit may bring further faults with it, as
        // when a route loses all its stations. The comparison is by prefix, which leaves the ends
        // of long messages open.
        EXPECT_TRUE(std::any_of(added.begin(), added.end(), [&](const std::string& f) {
            return f.starts_with(c.expected);
        })) << joined(added);
    }
}

TEST_F(ContentCheck, StationNamesInScriptsTheFontCoversPass) {
    edit("routes/Level1.json", [](json& j) {
        j["stations"][1]["name"] = "Αθήνα Κεντρική";
        j["stations"][2]["name"] = "Новгород-Сити";
        j["stations"][3]["name"] = "Kingsbridge Ærø Łódź";
    });
    // The table names the route's last station, so it has to follow the renaming of stations[3];
    // otherwise the mismatch between table and route would be reported as a new fault.
    edit("levels.json", [](json& j) { j["levels"][0]["endStation"] = "Kingsbridge Ærø Łódź"; });
    EXPECT_EQ(joined(newFaults()), "");
}

TEST_F(ContentCheck, AKeyWrittenTwiceIsNamed) {
    std::string text;
    {
        // The inner block closes the reader before the same file is opened for writing further
        // down.
        std::ifstream in(dir / "routes/Level1.json");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t level = text.find("\"level\"");
    ASSERT_NE(level, std::string::npos);
    // The second key is put in as text, giving "level": 1, "level": 1. Going through edit() would
    // not work, since a parsed object holds one value per key.
    text.insert(level, "\"level\": 1, ");
    std::ofstream(dir / "routes/Level1.json") << text;
    const std::string faults = joined(newFaults());
    EXPECT_NE(faults.find("routes/Level1.json: /level: this key is written twice"),
              std::string::npos)
        << faults;
}

TEST_F(ContentCheck, AMalformedOrMissingFileIsAFaultNotACrash) {
    // Three files are spoilt before a single check: JSON that breaks off, a route that is gone and
    // a picture that is no image. Finding all three faults shows that one unreadable file does not
    // keep the others from being reported.
    std::ofstream(dir / "routes/Level1.json") << "{\"level\": 1, \"track\": [";
    fs::remove(dir / "routes/Level0.json");
    // The copy has this folder only if the shipped data has it.
    fs::create_directories(dir / "pictures");
    std::ofstream(dir / "pictures/level-picture-2.png") << "not a picture";
    const std::string faults = joined(newFaults());
    EXPECT_NE(faults.find("routes/Level1.json: "), std::string::npos) << faults;
    EXPECT_NE(faults.find("routes/Level0.json: missing"), std::string::npos) << faults;
    EXPECT_NE(faults.find("pictures/level-picture-2.png: "), std::string::npos) << faults;
}

// [SECTION] The shipped content, the command and the play check

TEST(ShippedContent, HasNoFaults) {
    const tools::ContentCheckResult r = tools::checkContent(content::dataDirectory());
    EXPECT_TRUE(r.faults.empty()) << joined(r.faults);
    // One route more than the map has levels: Level0, the tutorial, has a route file but is not
    // counted among the table's levels.
    EXPECT_EQ(r.routes, tools::kMapLevels + 1);
    EXPECT_EQ(r.levels, tools::kMapLevels);
    EXPECT_EQ(r.trains, tools::kTrains);
}

TEST_F(ContentCheck, TheCommandFailsOnABrokenCopyAndSaysWhy) {
    edit("routes/Level1.json", [](json& j) { j["aiTrains"][0]["signal"] = "Signal9"; });
    std::ostringstream out, err;
    // The exit code tells the cases apart: 1 when the check ran and found faults, 2 below when the
    // folder does not exist. The faults go to the error stream and the summary to the normal
    // output.
    EXPECT_EQ(app::runMain({"--check-content", dir.string()}, out, err), 1);
    EXPECT_NE(err.str().find("routes/Level1.json: /aiTrains/0/signal: no object named \"Signal9\""),
              std::string::npos)
        << err.str();
    EXPECT_NE(out.str().find("faults"), std::string::npos) << out.str();
    EXPECT_EQ(app::runMain({"--check-content", (dir / "nothing-here").string()}, out, err), 2);
}

} // namespace

TEST_F(ContentCheck, ARouteFileNoLevelOpensIsNamed) {
    for (const char* orphan : {"Level23.json", "level2.json"}) {
        // The content is a copy of a good route, so the file name is what gives it away: a number
        // without a level in one case, a small first letter in the other.
        fs::copy(dir / "routes/Level1.json", dir / "routes" / orphan);
        const std::string faults = joined(newFaults());
        EXPECT_NE(faults.find(std::string("routes/") + orphan + ": no level opens this route"),
                  std::string::npos)
            << faults;
        // Removed again so that the next name is checked without this one beside it.
        fs::remove(dir / "routes" / orphan);
    }
}

// End to end through the game's binary: the drives of a small copy (the tutorial and Level1)
// with Level1's allowance cut so that the bot finishes with too little time in hand.
TEST_F(ContentCheck, ThePlayCheckNamesALevelWhoseAllowanceIsTooShort) {
    edit("levels.json", [](json& j) { j["levels"][0]["TotalTime"] = 345; });
    const testing_support::GameRun run = folder->run("--check-content --play " + dir.string());
    EXPECT_EQ(run.code, 1) << run.out;
    // The three drives are Level0 with train 1 and Level1 with trains 1 and 9, each with a row in
    // the printed table. The shortened allowance has to show up as a fault of the table entry, not
    // of the route.
    for (const char* expected :
         {"| Level0 | 1 ", "| Level1 | 1 ", "| Level1 | 9 ", "play check: 3 drives of 2 levels",
          "levels.json: /levels/0/TotalTime: Level1 with train 1: the autopilot "})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    const std::size_t fault = run.out.find("/levels/0/TotalTime: Level1 with train 1");
    ASSERT_NE(fault, std::string::npos);
    // Cuts the output at the end of the fault's line, so ends_with looks at the last word of that
    // line, which is the reason. If no line break follows, find gives npos and substr keeps
    // everything.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n', fault)).ends_with(": time"), true) << run.out;
    // The tutorial keeps its own allowance and is no fault.
    EXPECT_EQ(run.out.find("Level0 with train"), std::string::npos) << run.out;
}

// How a drive's outcome reads as a fault: the reason last, the place where it can be mended.
TEST(PlayOutcome, NamesTheReasonOfEachShortfall) {
    // Starts from a comfortable win: three stars, all 520 XP and 120 of 600 s left. The case then
    // changes what it is about, so the fault it gets comes from that change. Level 3 sits at table
    // index 2, which is why the messages pair Level3 with /levels/2.
    const auto outcome = [](auto change) {
        tools::PlayOutcome o;
        o.run = {3, 1};
        o.tableIndex = 2;
        o.completed = true;
        o.stars = 3;
        o.allowance = 600;
        o.timeLeft = 120;
        o.maxXP = 520;
        o.xp = 520;
        change(o);
        return o.fault();
    };
    // start and end pin down the two ends of the message, the place to mend and the reason; the
    // figures between them are left free.
    struct Case {
        const char* what;
        std::function<void(tools::PlayOutcome&)> change;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {"a fair win", [](tools::PlayOutcome&) {}, "", ""},
        {"little time left", [](tools::PlayOutcome& o) { o.timeLeft = 30; },
         "levels.json: /levels/2/TotalTime: Level3 with train 1: the autopilot won with 30 s",
         ": time"},
        {"lost on time", [](tools::PlayOutcome& o) { o.completed = false; },
         "levels.json: /levels/2/TotalTime: Level3 with train 1: the autopilot lost", ": time"},
        {"held at a red signal",
         [](tools::PlayOutcome& o) {
             // A lost drive with no other detail is put down to time and points at the table. The
             // name of the signal that held the bot moves the blame to the route file.
             o.completed = false;
             o.heldAtSignal = "Signal1";
         },
         "routes/Level3.json: Level3 with train 1: the autopilot lost", ": signal"},
        {"a signal passed at red",
         [](tools::PlayOutcome& o) {
             // Two stars alone would be blamed on maxXP, as in the last case. A signal passed at
             // red takes precedence and names the route.
             o.stars = 2;
             o.redSignalsPassed = 1;
         },
         "routes/Level3.json: Level3 with train 1: the autopilot won 2 stars", ": signal"},
        {"crashed",
         [](tools::PlayOutcome& o) {
             // With failType set, the loss is no longer put down to time: "Crashed" reads as a
             // crash here, and "Ground" in the next case as a derailment.
             o.completed = false;
             o.failType = "Crashed";
         },
         "routes/Level3.json:", ": crash"},
        {"derailed",
         [](tools::PlayOutcome& o) {
             o.completed = false;
             o.failType = "Ground";
         },
         "routes/Level3.json:", ": derailment"},
        {"short of three stars", [](tools::PlayOutcome& o) { o.stars = 2; },
         "levels.json: /levels/2/maxXP:", ": stars"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string fault = outcome(c.change);
        EXPECT_TRUE(fault.starts_with(c.start)) << fault;
        EXPECT_TRUE(fault.ends_with(c.end)) << fault;
    }
}
