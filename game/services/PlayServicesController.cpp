/*
 * Connects the game to the online games service: start configures and activates it, and the
 * remaining methods ask it for sign-in, screens, scores and achievements. Sign-in answers arrive
 * through callbacks that end in SignInCallback, which stores a success in the preferences;
 * CheckAutoSignIn reads that value in a later run to choose between a silent and an interactive
 * sign-in. Whether the player is signed in is asked of the service at each call and not cached
 * here.
 */
#include "game/services/PlayServicesController.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "engine/services/GamesService.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptPlayServicesControllerInstance(PlayServicesController::instance);
} // namespace

// The order matters: a position here belongs to the same position in UnlockAchievementsInLvls and
// in the titles of clientConfig. Level 10 is at index 5 in the level list, so it unlocks
// "tracklight_ten_lines".
const std::array<const char*, 8> PlayServicesController::kAchievementIds = {
    "tracklight_first_run",   "tracklight_second_line", "tracklight_third_line",
    "tracklight_regular",     "tracklight_seasoned",    "tracklight_ten_lines",
    "tracklight_long_hauler", "tracklight_veteran"};

namespace {

const char* trueOrFalse(bool b) {
    return b ? "True" : "False";
}

tl::GamesClientConfig clientConfig() {
    tl::GamesClientConfig config;
    config.leaderboard = {PlayServicesController::kLeaderboardId, "Best drivers"};
    // Levels 1, 2, 3, 5, 7, 10, 15 and 20, the last level of the map.
    static const char* const titles[8] = {"First run", "Second line", "Third line",  "Regular",
                                          "Seasoned",  "Ten lines",   "Long hauler", "Veteran"};
    // The loop runs over the identifiers and indexes titles with the same counter, so a ninth
    // identifier needs a ninth title or the read goes past the end of titles.
    for (std::size_t i = 0; i < PlayServicesController::kAchievementIds.size(); ++i)
        config.achievements.push_back({PlayServicesController::kAchievementIds[i], titles[i]});
    return config;
}

} // namespace

void PlayServicesController::describe(tl::Methods<PlayServicesController>& m) {
    m.add("CheckAutoSignIn", &PlayServicesController::CheckAutoSignIn);
    m.add("SignIn", &PlayServicesController::SignIn);
    m.add("ShowLeaderBoards", &PlayServicesController::ShowLeaderBoards);
    m.add("ShowAchievements", &PlayServicesController::ShowAchievements);
    m.add("Check_UnlockAchievement", &PlayServicesController::Check_UnlockAchievement);
    m.add("SubmitScoreToLB", &PlayServicesController::SubmitScoreToLB);
}

void PlayServicesController::awake() {
    IsCheckedSignIn = false;
    // A copy built with a second advertising layer goes with it at the end of the frame; it
    // must not take the handle from the controller that stays.
    for (const tl::GameObject* o = &gameObject(); o; o = o->parent())
        if (o->destroyQueued()) return;
    // The latest controller to get this far takes the handle, even when another one holds it
    // already.
    instance = this;
}

void PlayServicesController::start() {
    tl::GamesService& service = engine().system<tl::GamesService>();
    // The configuration is handed over before activation, so the leaderboard and achievements are
    // declared by the time the service is switched on.
    service.initialize(clientConfig());
    service.setDebugLog(true);
    service.activate();
    service.setDefaultLeaderboard(kLeaderboardId);
    engine().log().info(std::string("---------- play services authenticated=") +
                        trueOrFalse(service.isAuthenticated()));
    // Fills indices 0 to 7 of ten; 8 and 9 stay empty strings, which the empty() test in
    // Check_UnlockAchievement turns into a logged error instead of a report.
    for (std::size_t i = 0; i < kAchievementIds.size(); ++i)
        AchievementIds[i] = kAchievementIds[i];
}

void PlayServicesController::onDestroy() {
    // A duplicate that is destroyed after another controller took the handle must not clear it,
    // hence the comparison.
    if (instance == this) instance = nullptr;
}

void PlayServicesController::CheckAutoSignIn() {
    if (IsCheckedSignIn) return;
    tl::Log& log = engine().log();
    log.info("----------------CheckAutoSignIn 111111");
    // A missing preference reads as "false", so a player who has never signed in gets the
    // interactive path.
    if (engine().prefs().getString(keys::IsGoogleAuthenticate, "false") == "false") {
        log.info("----------------CheckAutoSignIn 222222222");
        SignIn();
    } else {
        log.info("----------------CheckAutoSignIn 333333");
        log.info("Signing in to the games service in the background");
        // The answer can come after this controller is gone. The callback therefore holds a Ref
        // and looks the object up again, where a bare this could dangle.
        tl::Ref<PlayServicesController> self(this);
        engine().system<tl::GamesService>().authenticate(true, [self](bool ok) {
            if (auto* c = self.get()) c->SignInCallback(ok);
        });
    }
    // Set once the attempt has been made, whatever its outcome: a failed or refused sign-in is not
    // repeated by later calls, though SignIn can still be called directly.
    IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
    engine().log().info("----------- playservices 111111111");
    tl::GamesService& service = engine().system<tl::GamesService>();
    // Returns without running SignInCallback, so the stored preference is not touched when the
    // player is already signed in.
    if (service.isAuthenticated()) return;
    engine().log().info("----------- playservices 222222222");
    tl::Ref<PlayServicesController> self(this);
    service.authenticate(false, [self](bool ok) {
        if (auto* c = self.get()) c->SignInCallback(ok);
    });
}

// A failure leaves the preference as it was: a player who signed in once and now fails still gets
// the silent attempt in the next run.
void PlayServicesController::SignInCallback(bool success) {
    if (success) {
        engine().log().info(" Signed in!");
        engine().prefs().setString(keys::IsGoogleAuthenticate, "true");
    } else {
        engine().log().info("Games service: Sign-in failed...");
    }
}

void PlayServicesController::ShowLeaderBoards() {
    engine().log().info("ShowLeaderBoards called");
    tl::GamesService& service = engine().system<tl::GamesService>();
    if (service.isAuthenticated()) {
        engine().log().info("ShowLeaderBoards UI called instance=" + service.describe());
        service.showLeaderboardUI();
    } else {
        // The sign-in answer does not come back to this method, so the leaderboard stays closed
        // after a successful sign-in until it is asked for again.
        SignIn();
        engine().log().info("Cannot show leaderboard: not authenticated");
    }
}

void PlayServicesController::ShowAchievements() {
    engine().log().info("ShowAchievements called");
    tl::GamesService& service = engine().system<tl::GamesService>();
    if (service.isAuthenticated()) {
        engine().log().info("ShowAchievements UI called=" + service.describe());
        service.showAchievementsUI();
    } else {
        SignIn();
        engine().log().info("Cannot show Achievements, not logged in");
    }
}

void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
    tl::Log& log = engine().log();
    log.info("--------------- CheckUnlockAchievement 1111 lvlno=" + std::to_string(LvlNo));
    // The position of the first match is the achievement's index: level 7 is found at index 4,
    // which is "tracklight_seasoned". Level 4 is not in the list and ends the call at the next
    // check.
    const auto it =
        std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
    if (it == UnlockAchievementsInLvls.end()) return;
    const auto index = static_cast<std::size_t>(it - UnlockAchievementsInLvls.begin());
    log.info("--------------- CheckUnlockAchievement 22222222 indx=" + std::to_string(index));
    tl::GamesService& service = engine().system<tl::GamesService>();
    if (!service.isAuthenticated()) return;
    // A list longer than the identifiers has nothing to unlock past the tenth entry.
    if (index >= AchievementIds.size() || AchievementIds[index].empty()) {
        log.error("no achievement identifier at position " + std::to_string(index));
        return;
    }
    // Progress is reported as complete in one step. The callback uses the log and not the
    // controller, so it needs no Ref, but the log has to live until the answer comes.
    service.reportProgress(AchievementIds[index], 100.0, [&log](bool ok) {
        log.info(std::string("Achievement unlocked") + trueOrFalse(ok));
    });
}

void PlayServicesController::SubmitScoreToLB(int score) {
    tl::GamesService& service = engine().system<tl::GamesService>();
    if (!service.isAuthenticated()) return;
    tl::Log& log = engine().log();
    service.reportScore(score, kLeaderboardId, [&log](bool ok) {
        log.info(std::string("Score submitted to LB") + trueOrFalse(ok));
    });
}

} // namespace game
