/*
 * Runs the prefs command in process against an in-memory store and checks the exit code, the
 * printed text, the error text and what the store holds afterwards. Values go in through tl::Prefs
 * and come out through the command, or the other way round, so both sides must agree on types and
 * on the text form of arrays. The exit codes divide the outcomes: 0 for done, 1 for a get on a
 * missing key, 2 for bad usage. GoogleTest builds a new fixture for each test, so no stored value
 * passes from one test to the next.
 */
#include "app/PrefsCommand.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct PrefsRun {
    int code;
    std::string out;
    std::string err;
};

class PrefsCommandTest : public ::testing::Test {
  protected:
    // The streams are new for each call but the store is the fixture's, so a set in one call is
    // seen by a get in the next.
    PrefsRun run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = runPrefsCommand(args, prefs, out, err);
        return {code, out.str(), err.str()};
    }

    // Must stay above prefs: members are built in declaration order, and prefs is given this log.
    tl::Log log;
    tl::Prefs prefs{tl::Prefs::InMemory{}, log};
};

// A store with one value of each kind, read back through every read verb.
TEST_F(PrefsCommandTest, ReadVerbsPrintTheStoredValues) {
    prefs.setInt("Coins", -1500);
    prefs.setString("Name", "Track light");
    prefs.setIntArray("StarsSaved", std::vector<std::int32_t>{1, 2, 3});

    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out;
    };
    // Only get fails on a missing key. The typed readers fall back, so get-int prints 0 for a
    // missing key and for a text alike, and has is what tells them apart.
    const Case cases[] = {
        {{"get", "Coins"}, 0, "-1500\n"},
        {{"get", "Name"}, 0, "Track light\n"},
        {{"get", "StarsSaved"}, 0, "AQEAAAACAAAAAwAAAA==\n"},
        {{"get", "Missing"}, 1, ""},
        {{"get-int", "Coins"}, 0, "-1500\n"},
        {{"get-int", "Name"}, 0, "0\n"},
        {{"get-int", "Missing"}, 0, "0\n"},
        {{"get-array", "StarsSaved"}, 0, "1,2,3\n"},
        {{"get-array", "Missing"}, 0, "\n"},
        {{"has", "Name"}, 0, "true\n"},
        {{"has", "Missing"}, 0, "false\n"},
        {{"list"}, 0, "Coins = -1500\nName = Track light\nStarsSaved = AQEAAAACAAAAAwAAAA==\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const PrefsRun r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, c.out);
        // Error text is required exactly when the code is not 0, so a reader that falls back must
        // stay silent here.
        EXPECT_EQ(r.err.empty(), c.code == 0) << r.err;
    }
    EXPECT_NE(run({"get", "Missing"}).err.find("'Missing'"), std::string::npos);
}

TEST_F(PrefsCommandTest, SetVerbsStoreTheirType) {
    EXPECT_EQ(run({"set-array", "StarsSaved", "1,2,3"}).code, 0);
    EXPECT_EQ(run({"get", "StarsSaved"}).out, "AQEAAAACAAAAAwAAAA==\n");

    EXPECT_EQ(run({"set-int", "TotalMoney", "-2147483648"}).code, 0);
    EXPECT_EQ(prefs.get("TotalMoney"), tl::Prefs::Value(INT32_MIN));
    EXPECT_EQ(run({"set-int", "SelTrain", "+3"}).code, 0);
    EXPECT_EQ(prefs.getInt("SelTrain"), 3);

    // set-text keeps digits as a text, so integer readers do not see it.
    EXPECT_EQ(run({"set-text", "SelTrain", "4"}).code, 0);
    // Comparing whole Values checks the stored kind too: the text "4" has replaced the integer 3
    // under the same key.
    EXPECT_EQ(prefs.get("SelTrain"), tl::Prefs::Value(std::string("4")));
    EXPECT_EQ(run({"get-int", "SelTrain"}).out, "0\n");

    // An empty argument is an array of no elements, although an empty element between commas is
    // refused.
    EXPECT_EQ(run({"set-array", "Empty", ""}).code, 0);
    EXPECT_EQ(run({"get", "Empty"}).out, "AQ==\n");
    EXPECT_EQ(run({"get-array", "Empty"}).out, "\n");
    EXPECT_EQ(run({"set-array", "Spaced", " 4, -5 ,6"}).code, 0);
    EXPECT_EQ(prefs.getIntArray("Spaced"), (std::vector<std::int32_t>{4, -5, 6}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsCommandTest, ACorruptArrayPrintsAnEmptyLineAndLogsAnError) {
    prefs.setString("StarsSaved", "AgcAAAA=");
    std::ostringstream stderrStandIn;
    log.setSink([&](const tl::LogLine& line) { stderrStandIn << tl::Log::format(line) << '\n'; });

    const PrefsRun r = run({"get-array", "StarsSaved"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "\n");
    EXPECT_NE(stderrStandIn.str().find("E Prefs: key \"StarsSaved\""), std::string::npos)
        << stderrStandIn.str();
}

TEST_F(PrefsCommandTest, BadUsageNamesTheProblemAndChangesNothing) {
    // The set cases below aim at this key, so a verb that wrote before checking its arguments
    // would show in the final comparison.
    prefs.setInt("K", 5);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Elements are counted from 1, and a trailing comma opens one more: "1,2," fails at element 3.
    // The two long integers lie one step outside the 32-bit range at either end.
    const Case cases[] = {
        {{}, "missing command"},
        {{"fly"}, "unknown command 'fly'"},
        {{"GET", "K"}, "unknown command 'GET'"},
        {{"get"}, "'get' takes KEY, got 0 arguments"},
        {{"has", "K", "K"}, "'has' takes KEY, got 2 arguments"},
        {{"list", "K"}, "'list' takes no arguments, got 1 argument"},
        {{"set-int", "K"}, "'set-int' takes KEY VALUE, got 1 argument"},
        {{"set-text", "K", "a", "b"}, "'set-text' takes KEY VALUE, got 3 arguments"},
        {{"set-int", "K", "12a"}, "value '12a' is not an integer"},
        {{"set-int", "K", ""}, "value '' is not an integer"},
        {{"set-int", "K", "1.5"}, "value '1.5' is not an integer"},
        {{"set-int", "K", "+-1"}, "value '+-1' is not an integer"},
        {{"set-int", "K", "2147483648"}, "value '2147483648' is outside the 32-bit range"},
        {{"set-int", "K", "-2147483649"}, "value '-2147483649' is outside the 32-bit range"},
        {{"set-array", "K", "1,x,3"}, "element 2 'x' is not an integer"},
        {{"set-array", "K", "1,,3"}, "element 2 '' is not an integer"},
        {{"set-array", "K", "1,2,"}, "element 3 '' is not an integer"},
        {{"set-array", "K", "1,99999999999"}, "element 2 '99999999999' is outside the 32-bit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const PrefsRun r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(prefs.entries(), (std::vector<std::pair<std::string, tl::Prefs::Value>>{{"K", 5}}));
}

TEST_F(PrefsCommandTest, TheGamesKeysAreTheOnesTypedOnTheCommandLine) {
    // The list is ordered by key as text, not by number or by time of writing: TrainStatus12 comes
    // before TrainStatus7 because '1' sorts before '7'.
    prefs.setInt(game::keys::trainStatus(7), 1);
    prefs.setInt(game::keys::trainStatus(12), 1);
    prefs.setIntArray(game::keys::StarsSaved, std::vector<std::int32_t>{3});
    EXPECT_EQ(run({"list"}).out, "StarsSaved = AQMAAAA=\nTrainStatus12 = 1\nTrainStatus7 = 1\n");
}

} // namespace
