// The career end to end: the real binary, with the autopilot, from an empty store through the
// front end's screens and level after level; then the coins in the store against every payment
// the run made.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/DataFile.h"
#include "content/LevelTable.h"
#include "content/TrainTable.h"
#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "support/FixtureServer.h"
#include "support/GameBinary.h"
#include "support/RunReport.h"

namespace {

namespace keys = game::keys;

class CareerRun : public ::testing::Test {
  protected:
    /// The run's log lines (without their "I " / "E " marks); the exit code in `code`.
    std::vector<std::string> run(const std::string& args, int& code) {
        const testing_support::GameRun r = folder.run(args);
        code = r.code;
        if (args.find("--report") != std::string::npos) report = testing_support::reportOf(r);
        std::vector<std::string> lines;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.size() > 2 && line[1] == ' ' ? line.substr(2) : line);
        return lines;
    }

    nlohmann::json report; ///< the last run's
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
    // A career the bot plays without a fault of the game's writes no error line.
    EXPECT_EQ(report["errors"]["count"], 0) << report["errors"].dump();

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
    // The pop-up asks for a rating on the store, so it comes where the game has a store page.
    std::ofstream(dir / "services.json") << R"({"storeUrl": "https://store.example/tracklight"})";
    int code = -1;
    const std::vector<std::string> log =
        run("--headless --autopilot --scene Menu --seconds 900 --log", code);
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

// The remote documents as a publisher would serve them: a rate pop-up after level 1, a share
// pop-up after level 2, two more-games tiles and a menu picture.
void serveDocuments(testing_support::FixtureServer& server) {
    server.serveBytes("/menu.png", testing_support::pngBytes(64, 40));
    server.serveBytes("/tile1.png", testing_support::pngBytes(32, 32));
    server.serveBytes("/tile2.png", testing_support::pngBytes(32, 32));
    server.serveText("/allcomman.xml", R"(<GameData>
  <PopUpLvls RateInLvls="1" ShareInLvls="2"/>
  <Coins RateCoins="1" ShareCoins="0"/>
  <DiscountPop/>
  <AdType RotationType="1_2_3" RotationRewardType="1_2_3"/>
  <Desc RateDesc="Do you like the trains?" ShareDesc="Tell a friend about the trains"/>
  <Addelay lcaddelay="0" lfaddelay="0" prelfdelay="0" upldelay="0" Addelay="90"/>
  <shareLink urlFB="https://example.org/share"/>
  <AdIn pages="1_0_0_4_0_6"/>
  <moregames mgImgLink1=")" + server.url("/tile1.png") +
                                           R"(" mgImgLink2=")" + server.url("/tile2.png") + R"("
             mgLinkto1="https://example.org/game1" mgLinkto2="https://example.org/game2"/>
</GameData>)");
    server.serveText("/Driving.xml", R"(<games><common mimg=")" + server.url("/menu.png") +
                                         R"(" linkto="https://example.org/ad"
  MgLink="https://example.org/more" exitLink="https://example.org/exit"/></games>)");
}

int completedLevels(const std::string& out) {
    int count = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("I CL: ", 0) == 0) ++count;
    return count;
}

} // namespace

// A shorter career twice side by side, once with the test server's documents and once without
// any address: every page and pop-up the documents bring (the menu picture, the rate and share
// pop-ups over the garage) is answered, so the career gets at least as far.
TEST_F(CareerRun, WithTheRemoteDocumentsTheCareerPlaysAsFarAsWithout) {
    {
        tl::Engine probe;
        if (!probe.system<tl::Http>().networkAvailable())
            GTEST_SKIP() << "the game fetches nothing on a machine without a network";
    }
    testing_support::FixtureServer server;
    serveDocuments(server);
    const std::string seconds = " --seconds 1200 --log";
    testing_support::TestFolder remoteFolder{"tracklight-career-remote"};
    testing_support::GameRun remote;
    std::thread withDocuments([&] {
        remote = remoteFolder.run("--headless --autopilot" + seconds + " --common-url " +
                                  server.url("/allcomman.xml") + " --menu-ad-url " +
                                  server.url("/Driving.xml"));
    });
    const testing_support::GameRun plain = folder.run("--headless --autopilot" + seconds);
    withDocuments.join();
    ASSERT_EQ(plain.code, 0);
    ASSERT_EQ(remote.code, 0);

    EXPECT_GE(server.hits("/menu.png"), 1);
    EXPECT_GE(server.hits("/tile2.png"), 1);
    for (const char* answered : {"autopilot presses MenuAdCloseBtn of MenuAdPage",
                                 "autopilot presses RateCloseBtn of RatePage",
                                 "autopilot presses ShareCloseBtn of SharePage"})
        EXPECT_NE(remote.out.find(answered), std::string::npos) << answered;
    const int withoutDocuments = completedLevels(plain.out);
    EXPECT_GE(withoutDocuments, 3) << "the tutorial and two levels";
    EXPECT_GE(completedLevels(remote.out), withoutDocuments);
}
