#pragma once
/// The online games service (sign-in, one leaderboard, achievements), as a local stand-in kept
/// in `games.db` in the data directory (in memory when the engine has none). Nothing goes over
/// the network. The service has its own screens drawn over the game: the interactive sign-in,
/// the leaderboard and the achievements.
///
/// Accounts: the service remembers whether the local player is signed in to it (a sign-out on
/// its screens clears that). A silent sign-in succeeds only while the service remembers a
/// signed-in player; an interactive one asks on the sign-in screen. `isAuthenticated()` is true
/// once a sign-in of this run has succeeded.
///
/// The sign-in screen belongs to the scene it is first drawn over (the one loaded at the start
/// of the frame after the request): when that scene ends, the screen closes as cancelled, so it
/// never stays up over the scenes that follow.
///
/// Reports and sign-ins complete on the main thread in a later frame (before the components'
/// update); unknown leaderboard or achievement identifiers and reports made while not signed in
/// complete with false.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;
class GameObject;

/// What the game tells the service about itself: its leaderboard and its achievements, in
/// order.
struct GamesClientConfig {
    struct Entry {
        std::string id;
        std::string title;
    };
    Entry leaderboard;
    std::vector<Entry> achievements;
};

class GamesService : public EngineSystem {
  public:
    static constexpr const char* kFileName = "games.db";
    using Completion = std::function<void(bool success)>;

    explicit GamesService(Engine& engine);
    ~GamesService() override;

    /// Takes the game's configuration; reports before this complete with false.
    void initialize(const GamesClientConfig& config);
    bool initialized() const { return m_initialized; }
    /// The service writes what it does to the platform log, prefixed "[games] ".
    void setDebugLog(bool on) { m_debugLog = on; }
    /// Makes it the active social platform of the game.
    void activate() { m_active = true; }
    bool isActive() const { return m_active; }
    /// The leaderboard the leaderboard screen opens on.
    void setDefaultLeaderboard(const std::string& id);

    bool isAuthenticated() const { return m_authenticated; }
    /// Signs in: silently (no screen), or through the sign-in screen. Completes once.
    void authenticate(bool silent, Completion done);
    /// A short description of the service's state, for log lines.
    std::string describe() const;

    void showLeaderboardUI();
    void showAchievementsUI();
    /// Records a score (the best one per leaderboard is kept).
    void reportScore(std::int64_t score, const std::string& leaderboardId, Completion done);
    /// Records an achievement's progress in percent (the highest is kept; 100 unlocks).
    void reportProgress(const std::string& achievementId, double percent, Completion done);

    // ----- Its screens (what their buttons do; tests press them here) -----
    bool signInScreenShowing() const;
    /// The sign-in screen's "Sign in" (true) or "Cancel" (false).
    void answerSignIn(bool accept);
    bool leaderboardShowing() const;
    bool achievementsShowing() const;
    /// Closes the leaderboard or achievements screen.
    void closeScreen();
    /// The screens' "Sign out": the service forgets the player.
    void signOut();

    // ----- What it has stored -----
    std::optional<std::int64_t> bestScore(const std::string& leaderboardId) const;
    double progress(const std::string& achievementId) const;
    bool unlocked(const std::string& achievementId) const {
        return progress(achievementId) >= 100.0;
    }
    /// The service remembers a signed-in player (silent sign-ins succeed).
    bool remembersPlayer() const;

    void beforeUpdate() override;

  private:
    struct Db;
    void later(std::function<void()> event) { m_due.push_back(std::move(event)); }
    void debug(const std::string& text);
    bool knownAchievement(const std::string& id) const;
    void openScreen(const std::string& name, const std::string& title,
                    const std::vector<std::string>& lines);
    void followSceneOfSignIn();
    void closeSignInWithItsScene();

    Engine& m_engine;
    std::unique_ptr<Db> m_db;
    GamesClientConfig m_config;
    std::string m_defaultLeaderboard;
    bool m_initialized = false;
    bool m_debugLog = false;
    bool m_active = false;
    bool m_authenticated = false;
    Completion m_pendingSignIn;
    Ref<GameObject> m_signInScreen;
    /// An object of the scene the sign-in screen belongs to; null once that scene has ended.
    Ref<GameObject> m_signInOwner;
    bool m_signInOwnerPending = false;
    Ref<GameObject> m_screen;
    std::string m_screenName;
    std::deque<std::function<void()>> m_due;
};

} // namespace tl
