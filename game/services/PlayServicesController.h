#pragma once
/// Wraps the online games service: sign-in (silent for a player who has signed in before,
/// interactive otherwise, once per run at the first menu visit), the leaderboard and
/// achievement screens, score reports and the achievements tied to completed levels. Reports
/// made while the player is not signed in are dropped, not queued.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class PlayServicesController : public tl::Behaviour<PlayServicesController> {
  public:
    /// The controller of the run; null until one has been created.
    static inline PlayServicesController* instance = nullptr;

    /// The service's leaderboard (a build setting of the games-service account).
    static constexpr const char* kLeaderboardId = "tracklight_best_drivers";
    /// The service's achievements, in order (build settings): one per level of
    /// `UnlockAchievementsInLvls`.
    static const std::array<const char*, 8> kAchievementIds;

    /// Level numbers that unlock an achievement; a level's first position picks the entry of
    /// AchievementIds. At most 10 entries; only levels the game has.
    std::vector<int> UnlockAchievementsInLvls = {1, 2, 3, 5, 7, 10, 15, 20};
    /// The achievement identifiers, filled when the component starts (the last two stay empty).
    std::array<std::string, 10> AchievementIds;
    /// The automatic sign-in check has run in this run.
    bool IsCheckedSignIn = false;
    /// Kept for the scene data; nothing reads it.
    bool mAuthenticating = false;

    static void describe(tl::Methods<PlayServicesController>& m);
    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Once per run: a silent sign-in for a player who has signed in before, else SignIn().
    void CheckAutoSignIn();
    /// An interactive sign-in, unless already signed in.
    void SignIn();
    /// The service's answer to a sign-in.
    void SignInCallback(bool success);
    /// The leaderboard screen when signed in; a sign-in otherwise.
    void ShowLeaderBoards();
    /// The achievements screen when signed in; a sign-in otherwise.
    void ShowAchievements();
    /// Unlocks the achievement of a completed level, when the level has one and the player is
    /// signed in.
    void Check_UnlockAchievement(int LvlNo);
    /// Reports a score to the leaderboard when signed in.
    void SubmitScoreToLB(int score);
};

} // namespace game
