// The games-service wrapper: the once-per-run sign-in check, interactive and silent sign-in,
// reports dropped while signed out, and achievements chosen by the completed level.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "game/core/PrefKeys.h"
#include "game/services/AdServicesFixture.h"

namespace {

using testing_support::AdServices;

// The service world plus shortcuts for signing in. The config is handed on to AdServices so that a
// test can choose the data directory, which is how the restart test keeps preferences between two
// worlds.
struct Games : AdServices {
    explicit Games(tl::EngineConfig config = {}) : AdServices({}, std::move(config)) {}
    // Bound while the world is being built, after the base class. AdServices must have created the
    // controller by then, because instance is dereferenced here.
    game::PlayServicesController& controller = *game::PlayServicesController::instance;
    // The fallback makes a missing key read like a stored "false"; a test that must tell the two
    // apart asks hasKey instead.
    std::string authenticated() {
        return engine.prefs().getString(game::keys::IsGoogleAuthenticate, "false");
    }
    // Signs in without going through CheckAutoSignIn. A frame is stepped after the answer, before
    // a test makes its reports.
    void signIn() {
        controller.SignIn();
        games.answerSignIn(true);
        frames(1);
    }
};

TEST(PlayServicesController, FirstMenuVisitAsksOnceAndRemembersASuccess) {
    Games w;
    // Position 7 still holds a built-in identifier and position 8 is blank, so the controller's
    // list is longer than its filled part.
    EXPECT_EQ(w.controller.AchievementIds[7], game::PlayServicesController::kAchievementIds[7]);
    EXPECT_EQ(w.controller.AchievementIds[8], "") << "one achievement per level the map has";
    w.controller.CheckAutoSignIn();
    EXPECT_TRUE(
        w.engine.log().has(tl::LogLevel::Info, "----------------CheckAutoSignIn 222222222"));
    ASSERT_TRUE(w.games.signInScreenShowing());
    w.games.answerSignIn(true);
    w.frames(1);
    EXPECT_TRUE(w.engine.log().has(tl::LogLevel::Info, " Signed in!"));
    EXPECT_EQ(w.authenticated(), "true");

    // Later menu visits of the run do not check again.
    w.engine.log().clear();
    // The log was emptied first, so a matching line could only come from this second call.
    w.controller.CheckAutoSignIn();
    EXPECT_FALSE(w.engine.log().hasContaining(tl::LogLevel::Info, "CheckAutoSignIn"));
}

TEST(PlayServicesController, FailedSignInStoresNothingSoTheNextRunAsksAgain) {
    Games w;
    w.controller.CheckAutoSignIn();
    w.games.answerSignIn(false);
    w.frames(1);
    EXPECT_TRUE(w.engine.log().hasContaining(tl::LogLevel::Info, "Sign-in failed..."));
    EXPECT_FALSE(w.engine.prefs().hasKey(game::keys::IsGoogleAuthenticate));
}

TEST(PlayServicesController, PlayerWhoSignedInBeforeIsSignedInSilentlyInTheNextRun) {
    // The process id keeps test processes running at the same time apart, and clearing the
    // directory first removes what an aborted process with the same id may have left.
    const auto dir =
        std::filesystem::temp_directory_path() / ("tl_playservices_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto inDir = [&] {
        tl::EngineConfig c;
        c.dataDir = dir;
        return c;
    };
    {
        // Each block is one run of the game. The first world is destroyed before the second opens
        // the same directory, so the stored preference is what carries over.
        Games w(inDir());
        w.controller.CheckAutoSignIn();
        w.games.answerSignIn(true);
        w.frames(1);
    }
    {
        Games w(inDir());
        // The signed-in state itself starts afresh; the remembered preference is what selects the
        // silent path below.
        EXPECT_FALSE(w.games.isAuthenticated());
        w.controller.CheckAutoSignIn();
        EXPECT_TRUE(
            w.engine.log().has(tl::LogLevel::Info, "----------------CheckAutoSignIn 333333"));
        EXPECT_FALSE(w.games.signInScreenShowing());
        w.frames(1);
        EXPECT_TRUE(w.games.isAuthenticated());
        EXPECT_TRUE(w.engine.log().has(tl::LogLevel::Info, " Signed in!"));
    }
    std::filesystem::remove_all(dir);
}

TEST(PlayServicesController, ReportsWhileSignedOutAreDropped) {
    Games w;
    w.controller.Check_UnlockAchievement(1);
    w.controller.SubmitScoreToLB(120);
    w.frames(2);
    EXPECT_TRUE(w.engine.log().has(tl::LogLevel::Info,
                                   "--------------- CheckUnlockAchievement 22222222 indx=0"));
    EXPECT_FALSE(w.engine.log().hasContaining(tl::LogLevel::Info, "Achievement unlocked"));
    EXPECT_FALSE(w.engine.log().hasContaining(tl::LogLevel::Info, "Score submitted to LB"));

    // Signing in afterwards does not bring the dropped reports back.
    w.signIn();
    w.frames(2);
    EXPECT_FALSE(w.games.unlocked(game::PlayServicesController::kAchievementIds[0]));
    EXPECT_FALSE(w.games.bestScore(game::PlayServicesController::kLeaderboardId));
}

TEST(PlayServicesController, CompletedLevelUnlocksTheAchievementAtItsFirstPosition) {
    // Level 4 stands at positions 0 and 2 of the list set below and must give 0; level 9 gives 1;
    // levels 5 and 0 are not in the list and give -1.
    const struct {
        int level;
        int unlocked; // position in the identifiers, -1 for none
    } cases[] = {{4, 0}, {9, 1}, {5, -1}, {0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        Games w;
        w.controller.UnlockAchievementsInLvls = {4, 9, 4};
        w.signIn();
        w.controller.Check_UnlockAchievement(c.level);
        w.frames(1);
        // Every identifier is checked, so a second unlock at position 2 for the repeated level 4
        // would fail too. For -1 no position matches and all must stay locked.
        for (std::size_t i = 0; i < game::PlayServicesController::kAchievementIds.size(); ++i)
            EXPECT_EQ(w.games.unlocked(game::PlayServicesController::kAchievementIds[i]),
                      static_cast<int>(i) == c.unlocked)
                << i;
        EXPECT_EQ(w.engine.log().has(tl::LogLevel::Info, "Achievement unlockedTrue"),
                  c.unlocked >= 0);
    }
}

TEST(PlayServicesController, ScoreGoesToTheLeaderboardWhenSignedIn) {
    Games w;
    w.signIn();
    w.controller.SubmitScoreToLB(120);
    w.frames(1);
    EXPECT_EQ(w.games.bestScore(game::PlayServicesController::kLeaderboardId), 120);
    EXPECT_TRUE(w.engine.log().has(tl::LogLevel::Info, "Score submitted to LBTrue"));
}

TEST(PlayServicesController, ScreensWhileSignedOutStartASignInInstead) {
    Games w;
    w.controller.ShowLeaderBoards();
    EXPECT_TRUE(w.games.signInScreenShowing());
    EXPECT_FALSE(w.games.leaderboardShowing());
    EXPECT_TRUE(
        w.engine.log().has(tl::LogLevel::Info, "Cannot show leaderboard: not authenticated"));
    w.games.answerSignIn(true);
    w.frames(1);
    // The same kind of request now opens its screen, since the answer and one frame have completed
    // the sign-in.
    w.controller.ShowAchievements();
    EXPECT_TRUE(w.games.achievementsShowing());
    w.controller.ShowLeaderBoards();
    EXPECT_TRUE(w.games.leaderboardShowing());
}

} // namespace
