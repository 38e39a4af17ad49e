// The local games service: sign-in, its screens, reports, and what it keeps across runs.
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "EngineFixture.h"
#include "engine/services/GamesService.h"
#include "support/GameBinary.h"

namespace {

using testing_support::World;

// One leaderboard and two achievements, each an id followed by a title. The tests report by these
// ids; any other id counts as unknown.
tl::GamesClientConfig twoAchievements() {
    return {{"board", "Best"}, {{"ach0", "First"}, {"ach1", "Second"}}};
}

// A world whose games service is initialised and then activated, but with nobody signed in. The
// config is passed on so that a test can choose the data folder.
struct ServiceWorld : World {
    tl::GamesService& games = engine.system<tl::GamesService>();
    std::vector<bool> results;

    explicit ServiceWorld(tl::EngineConfig config = {}) : World(std::move(config)) {
        games.initialize(twoAchievements());
        games.activate();
    }
    // Every callback made here appends to the same list, so results shows how many answers came
    // and in which order.
    tl::GamesService::Completion record() {
        return [this](bool ok) { results.push_back(ok); };
    }
};

TEST(GamesService, InteractiveSignInAsksOnItsScreen) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        ServiceWorld w;
        // The first argument asks for a silent sign-in; false lets the service put up its screen.
        w.games.authenticate(false, w.record());
        ASSERT_TRUE(w.games.signInScreenShowing());
        EXPECT_NE(w.engine.find("GamesSignIn"), nullptr);
        w.frames(3);
        EXPECT_TRUE(w.results.empty()) << "nothing is answered until the player chooses";
        w.games.answerSignIn(accept);
        // The answer is checked after a frame, not straight after the choice.
        w.frames(1);
        EXPECT_EQ(w.results, std::vector<bool>{accept});
        EXPECT_EQ(w.games.isAuthenticated(), accept);
        // Cancelling must leave nothing behind that a later silent sign-in could use.
        EXPECT_EQ(w.games.remembersPlayer(), accept);
        EXPECT_FALSE(w.games.signInScreenShowing());
    }
}

// The sign-in screen belongs to the scene it is first drawn over: asked for as a page passes
// straight on, it goes with the next page, and when that page ends it closes as cancelled, so
// it never stays up into a level.
TEST(GamesService, TheSignInScreenClosesWithTheSceneItIsShownOver) {
    ServiceWorld w;
    w.engine.scenes().addScene("Garage", [](tl::Scene&) {});
    w.engine.scenes().addScene("Level1", [](tl::Scene&) {});
    w.games.authenticate(false, w.record());
    w.engine.scenes().loadScene("Garage"); // the page asking passes on in the same frame
    // These frames complete the change to Garage, the first scene the screen is drawn over, and it
    // now belongs to that one.
    w.frames(3);
    EXPECT_TRUE(w.games.signInScreenShowing()) << "it stays up over the page after";
    EXPECT_TRUE(w.results.empty());
    w.engine.scenes().loadScene("Level1");
    w.frames(2);
    EXPECT_FALSE(w.games.signInScreenShowing());
    // The request still gets exactly one answer, false, although nobody touched the screen.
    EXPECT_EQ(w.results, std::vector<bool>{false});
    EXPECT_FALSE(w.games.isAuthenticated());
}

TEST(GamesService, ReportsWhileSignedOutAreRefusedAndNothingIsKept) {
    ServiceWorld w;
    w.games.reportScore(120, "board", w.record());
    w.games.reportProgress("ach0", 100.0, w.record());
    w.frames(1);
    // A refused report is answered with false rather than dropped, so a caller waiting for it is
    // not left hanging.
    EXPECT_EQ(w.results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(w.games.bestScore("board"));
    EXPECT_FALSE(w.games.unlocked("ach0"));
}

TEST(GamesService, KeepsTheBestScoreAndTheHighestProgress) {
    ServiceWorld w;
    w.games.authenticate(false, w.record());
    // No frame runs between this and the reports, so the sign-in has to count at once for them to
    // be accepted.
    w.games.answerSignIn(true);
    w.games.reportScore(300, "board", w.record());
    w.games.reportScore(120, "board", w.record());
    w.games.reportScore(999, "elsewhere", w.record());
    w.games.reportProgress("ach1", 100.0, w.record());
    w.games.reportProgress("ach1", 40.0, w.record());
    w.games.reportProgress("unknown", 100.0, w.record());
    w.frames(1);
    // In order: the sign-in, 300, the lower 120, the unknown board, 100 percent, the lower 40
    // percent and the unknown achievement. A lower value is still a successful report; only
    // unknown ids fail.
    EXPECT_EQ(w.results, (std::vector<bool>{true, true, true, false, true, true, false}));
    // 120 did not replace 300, and the 999 sent to the unknown board did not end up here.
    EXPECT_EQ(w.games.bestScore("board"), 300);
    EXPECT_TRUE(w.games.unlocked("ach1"));
    EXPECT_FALSE(w.games.unlocked("ach0"));
}

TEST(GamesService, ScreensOpenOnlyWhenSignedIn) {
    ServiceWorld w;
    w.games.showLeaderboardUI();
    EXPECT_FALSE(w.games.leaderboardShowing());
    w.games.authenticate(false, w.record());
    w.games.answerSignIn(true);
    w.games.showLeaderboardUI();
    EXPECT_TRUE(w.games.leaderboardShowing());
    w.games.showAchievementsUI();
    EXPECT_TRUE(w.games.achievementsShowing()) << "one screen replaces the other";
    EXPECT_FALSE(w.games.leaderboardShowing());
    // Signing out also closes whichever screen is open.
    w.games.signOut();
    EXPECT_FALSE(w.games.achievementsShowing());
    EXPECT_FALSE(w.games.isAuthenticated());
}

TEST(GamesService, SilentSignInSucceedsInALaterRunUntilThePlayerSignsOut) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tl_games_" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would look like a previous run and
    // could spoil the first silent sign-in.
    std::filesystem::remove_all(dir);
    // Each block below builds its own world on the same folder and destroys it at the end, which
    // stands for one run of the game.
    auto configIn = [&] {
        tl::EngineConfig c;
        c.dataDir = dir;
        return c;
    };
    {
        ServiceWorld w(configIn());
        w.games.authenticate(true, w.record());
        w.frames(1);
        EXPECT_EQ(w.results, std::vector<bool>{false}) << "nobody has signed in yet";
        w.games.authenticate(false, w.record());
        w.games.answerSignIn(true);
        // The run ends without another frame, so the score must be kept by the time the world is
        // torn down.
        w.games.reportScore(50, "board", w.record());
    }
    {
        ServiceWorld w(configIn());
        EXPECT_FALSE(w.games.isAuthenticated());
        // The kept score can be read before anyone signs in.
        EXPECT_EQ(w.games.bestScore("board"), 50);
        w.games.authenticate(true, w.record());
        w.frames(1);
        EXPECT_EQ(w.results, std::vector<bool>{true});
        // Signing out must be remembered on disk, or the next run would sign in silently again.
        w.games.signOut();
    }
    {
        ServiceWorld w(configIn());
        w.games.authenticate(true, w.record());
        w.frames(1);
        EXPECT_EQ(w.results, std::vector<bool>{false});
    }
    std::filesystem::remove_all(dir);
}

} // namespace

TEST(GamesService, AFileWithANullWhereAValueBelongsReadsAsSignedOut) {
    testing_support::TestFolder folder("tl-games-null");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / tl::GamesService::kFileName).string().c_str(), &db),
              SQLITE_OK);
    // The account table is made by hand with a NULL under the sign-in key. Reading that column as
    // text gives a null pointer, which the service has to survive.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE account(key TEXT PRIMARY KEY, value TEXT);"
                           "INSERT INTO account VALUES('signed_in', NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the world is built, so that the service opens the file with no other
    // connection on it.
    sqlite3_close(db);
    tl::EngineConfig config;
    config.dataDir = folder.path();
    ServiceWorld w(std::move(config));
    w.games.authenticate(true, w.record());
    w.frames(1);
    EXPECT_EQ(w.results, std::vector<bool>{false});
}
