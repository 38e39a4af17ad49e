/*
 * Keeps a signed-in flag, best scores and achievement progress in a small SQLite store, and draws
 * the sign-in, leaderboard and achievement screens over the game. A sign-in can succeed only after
 * both initialize and activate, and a report is recorded only after initialize and a successful
 * sign-in. Store reads and writes happen at once, but completions go into one queue that
 * beforeUpdate empties, so no completion runs inside the request that caused it. An interactive
 * sign-in holds its completion in m_pendingSignIn until a button, or the end of the scene below,
 * answers it.
 */
#include "engine/services/GamesService.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include <sqlite3.h>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/WebViewPanels.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopUpQueue.h"
#include "engine/ui/Text.h"

// Index of this file:
// [SECTION] The service's store
// [SECTION] Sign-in
// [SECTION] Achievements and leaderboards
// [SECTION] The service's screens

namespace tl {

// [SECTION] The service's store

// The service's own small store: whether the player is signed in, best scores, progress.
struct GamesService::Db {
    // Non-null only after open() has succeeded; its failure paths close the handle and reset this,
    // so the destructor cannot close it twice.
    sqlite3* db = nullptr;
    // Must be set before open(), since failures there are reported through it.
    Log* log = nullptr;

    ~Db() {
        if (db) sqlite3_close(db);
    }

    // Runs one or more statements that take no parameters and return nothing of interest. The
    // message is allocated by SQLite, so it goes back through sqlite3_free, which accepts null.
    bool exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        log->error(std::string("games service store: ") + (message ? message : "error"));
        sqlite3_free(message);
        return false;
    }

    // Opens or creates the store and makes sure its tables exist. After a failure db is null
    // again, so the same object can be opened a second time with another target, as the
    // constructor does with ":memory:".
    bool open(const std::string& target) {
        if (sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails. It carries the error
            // text and still has to be closed; a null handle means there was no memory for one.
            log->error("games service store: cannot open " + target + " (" +
                       (db ? sqlite3_errmsg(db) : "no memory") + ")");
            sqlite3_close(db);
            db = nullptr;
            return false;
        }
        // Waits up to 2000 ms for a lock held by another connection before a statement fails as
        // busy.
        sqlite3_busy_timeout(db, 2000);
        // IF NOT EXISTS keeps the data of earlier runs. The primary keys on board and id are what
        // the ON CONFLICT clauses of the two report methods rely on.
        if (exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS account(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                 "CREATE TABLE IF NOT EXISTS scores(board TEXT PRIMARY KEY, best INTEGER NOT NULL);"
                 "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, progress REAL NOT "
                 "NULL);"))
            return true;
        sqlite3_close(db);
        db = nullptr;
        return false;
    }

    // Runs a statement with text/int64/double parameters; the row callback sees each result row.
    template <class Bind, class Row> bool run(const char* sql, Bind&& bind, Row&& row) {
        // From a successful prepare onward the statement must reach sqlite3_finalize. The
        // callbacks should therefore not throw, as nothing else releases it.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            log->error(std::string("games service store: ") + sqlite3_errmsg(db));
            return false;
        }
        bind(st);
        int rc;
        // The loop ends with SQLITE_DONE on success and with another code on failure. Rows already
        // passed to the callback are not taken back when a later step fails.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            row(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            log->error(std::string("games service store: ") + sqlite3_errmsg(db));
            return false;
        }
        return true;
    }
};

namespace {

// A value that reads "1"; a NULL (a file edited by something else) reads as not.
bool columnIsOne(sqlite3_stmt* st) {
    // The text belongs to the statement and is valid only until its next step or finalize, so it
    // is compared here and not kept.
    const unsigned char* text = sqlite3_column_text(st, 0);
    return text != nullptr && std::string_view(reinterpret_cast<const char*>(text)) == "1";
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the bind call.
// Indexes start at 1, matching ?1 and ?2 in the SQL.
void bindText(sqlite3_stmt* st, int index, const std::string& text) {
    sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

} // namespace

// [SECTION] Sign-in

GamesService::GamesService(Engine& engine) : m_engine(engine), m_db(std::make_unique<Db>()) {
    // The log comes first because open() reports through it. The store file sits beside the
    // preferences file; with no such path, or when the file cannot be opened, a memory store is
    // used and lasts only for this run. If that fails too, m_db is null and the methods work
    // without storage.
    m_db->log = &engine.log();
    const std::filesystem::path store = engine.prefs().filePath();
    const bool onDisk = !store.empty() && m_db->open((store.parent_path() / kFileName).string());
    if (!onDisk && !m_db->open(":memory:")) m_db.reset();
}

// Defined here, where Db is a complete type, because the unique_ptr has to be able to delete it.
GamesService::~GamesService() = default;

void GamesService::debug(const std::string& text) {
    if (m_debugLog) m_engine.log().info("[games] " + text);
}

void GamesService::initialize(const GamesClientConfig& config) {
    m_config = config;
    m_initialized = true;
    debug("initialised with leaderboard " + config.leaderboard.id + " and " +
          std::to_string(config.achievements.size()) + " achievements");
}

void GamesService::setDefaultLeaderboard(const std::string& id) {
    m_defaultLeaderboard = id;
    debug("default leaderboard " + id);
}

// Reads the stored flag and changes nothing. No store, no row, or a value other than "1" all give
// false.
bool GamesService::remembersPlayer() const {
    if (!m_db) return false;
    bool signedIn = false;
    m_db->run(
        "SELECT value FROM account WHERE key='signed_in'", [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* st) { signedIn = columnIsOne(st); });
    return signedIn;
}

// Takes one of four ways: refused when not initialised or not active, answered at once from memory
// or the store, refused because a sign-in screen is already up, or left waiting on a new screen.
// The completion may be empty, which is why each queued call tests it.
void GamesService::authenticate(bool silent, Completion done) {
    if (!m_initialized || !m_active) {
        later([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    if (silent || m_authenticated) {
        // A player already signed in during this run succeeds without a look at the store, and
        // even an interactive request then shows no screen. A silent request otherwise depends on
        // the stored flag.
        const bool ok = m_authenticated || remembersPlayer();
        if (ok) m_authenticated = true;
        debug(std::string(silent ? "silent" : "interactive") + " sign-in " +
              (ok ? "succeeded" : "failed"));
        later([done = std::move(done), ok] {
            if (done) done(ok);
        });
        return;
    }
    if (m_signInScreen) {
        // One sign-in screen at a time: a second request fails rather than stacking screens.
        later([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    // Kept until answerSignIn takes it. The check above guarantees that no other request is
    // waiting here.
    m_pendingSignIn = std::move(done);
    GameObject* canvas = panels::overlayCanvas(m_engine, "GamesSignIn", panels::kCardOrder);
    canvas->addComponent<PopUp>(); // it waits for the page's pop-ups asked for before it
    panels::backdrop(canvas, glm::vec4(0, 0, 0, 0.6f));
    GameObject* box = &panels::box(canvas, "Dialog", {0.5f, 0.5f}, {0, 0}, {640, 360},
                                   glm::vec4(0.97f, 0.97f, 0.97f, 1))
                           ->gameObject();
    panels::label(box, "Title", {0.5f, 1.0f}, {0, -60}, {600, 60}, "Sign in to play games", 40)
        ->setColor(glm::vec4(0.15f, 0.15f, 0.15f, 1));
    panels::label(box, "Note", {0.5f, 0.5f}, {0, 20}, {600, 50},
                  "Keep your scores and achievements", 26)
        ->setColor(glm::vec4(0.3f, 0.3f, 0.3f, 1));
    panels::button(box, "SignIn", {0.5f, 0.0f}, {130, 60}, {220, 80}, "Sign in",
                   [this] { answerSignIn(true); });
    panels::button(box, "Cancel", {0.5f, 0.0f}, {-130, 60}, {220, 80}, "Cancel",
                   [this] { answerSignIn(false); });
    // The canvas lives in the persistent scene, so loading another scene does not remove it. That
    // is why its owner scene has to be followed separately.
    m_signInScreen = canvas;
    debug("sign-in screen shown");
    followSceneOfSignIn();
}

// The screen belongs to the scene the player sees it over: the one loaded at the start of the
// next frame (a page asking for a sign-in as it passes straight on hands it to the page after
// it). A small marker object in that scene ends with it, and the screen is then cancelled.
void GamesService::followSceneOfSignIn() {
    // The marker cannot be made yet, because a scene load may still be pending. The flag tells
    // closeSignInWithItsScene to make it once that has settled.
    m_signInOwner = {};
    m_signInOwnerPending = true;
}

// Called every frame and works in two stages: first it places the marker in the active scene, then
// on later frames it watches for the marker to vanish.
void GamesService::closeSignInWithItsScene() {
    if (!m_signInScreen) return;
    if (m_signInOwnerPending) {
        // While a load is pending the active scene is about to be replaced, and a marker placed in
        // it would cancel the screen straight away.
        if (m_engine.scenes().loadPending()) return;
        m_signInOwner = m_engine.scenes().active().createObject("GamesSignInScene");
        m_signInOwnerPending = false;
        return;
    }
    // The marker still exists, so its scene does too and the screen stays.
    if (m_signInOwner) return;
    debug("sign-in screen closed with its scene");
    answerSignIn(false);
}

bool GamesService::signInScreenShowing() const {
    return m_signInScreen.get() != nullptr;
}

// The single way out of the sign-in screen, used by both buttons and by the end of the scene.
// Without a screen it does nothing, so a second answer cannot complete the request twice.
void GamesService::answerSignIn(bool accept) {
    GameObject* screen = m_signInScreen.get();
    if (!screen) return;
    m_engine.destroy(screen);
    m_signInScreen = {};
    // When a button answers, the scene is usually still alive, so its marker has to be removed by
    // hand.
    if (GameObject* owner = m_signInOwner.get()) m_engine.destroy(owner);
    m_signInOwner = {};
    m_signInOwnerPending = false;
    if (accept) {
        m_authenticated = true;
        // Only an accepted sign-in is written. A cancelled one leaves the stored flag as it was.
        if (m_db)
            m_db->run(
                "INSERT OR REPLACE INTO account(key, value) VALUES('signed_in', '1')",
                [](sqlite3_stmt*) {}, [](sqlite3_stmt*) {});
    }
    debug(accept ? "interactive sign-in succeeded" : "interactive sign-in cancelled");
    later([done = std::move(m_pendingSignIn), accept] {
        if (done) done(accept);
    });
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    m_pendingSignIn = {};
}

// Clears both the state of this run and the stored flag, so a later silent sign-in fails. Scores
// and achievement progress stay in the store.
void GamesService::signOut() {
    m_authenticated = false;
    if (m_db)
        m_db->run(
            "INSERT OR REPLACE INTO account(key, value) VALUES('signed_in', '0')",
            [](sqlite3_stmt*) {}, [](sqlite3_stmt*) {});
    debug("signed out");
    closeScreen();
}

// [SECTION] Achievements and leaderboards

std::string GamesService::describe() const {
    return std::string("GamesService(") + (m_active ? "active" : "inactive") + ", " +
           (m_authenticated ? "signed in" : "signed out") + ", leaderboard " +
           (m_defaultLeaderboard.empty() ? std::string("none") : m_defaultLeaderboard) + ")";
}

bool GamesService::knownAchievement(const std::string& id) const {
    for (const auto& a : m_config.achievements)
        if (a.id == id) return true;
    return false;
}

void GamesService::reportScore(std::int64_t score, const std::string& leaderboardId,
                               Completion done) {
    // All conditions must hold before the store is touched. The identifier is compared with the
    // configured leaderboard, not with the default one set for the screen.
    bool ok = m_initialized && m_authenticated && m_db && leaderboardId == m_config.leaderboard.id;
    if (ok) {
        // One statement inserts the first score or keeps the higher one. With 120 stored,
        // reporting 90 leaves 120 and still completes with true; reporting 150 replaces it.
        ok = m_db->run(
            "INSERT INTO scores(board, best) VALUES(?1, ?2) "
            "ON CONFLICT(board) DO UPDATE SET best = max(best, excluded.best)",
            [&](sqlite3_stmt* st) {
                bindText(st, 1, leaderboardId);
                sqlite3_bind_int64(st, 2, score);
            },
            [](sqlite3_stmt*) {});
    }
    debug("score " + std::to_string(score) + " to " + leaderboardId +
          (ok ? " recorded" : " refused"));
    later([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void GamesService::reportProgress(const std::string& achievementId, double percent,
                                  Completion done) {
    // The finite check must come before the clamp: fmin(100, NaN) returns 100, so a NaN would
    // otherwise be stored as a full unlock.
    bool ok = m_initialized && m_authenticated && m_db && knownAchievement(achievementId) &&
              std::isfinite(percent);
    if (ok) {
        // Limits the value to 0 through 100, so 130 becomes 100 and -5 becomes 0. The SQL below
        // then keeps the higher of this and the stored progress.
        const double clamped = std::fmax(0.0, std::fmin(100.0, percent));
        ok = m_db->run(
            "INSERT INTO achievements(id, progress) VALUES(?1, ?2) "
            "ON CONFLICT(id) DO UPDATE SET progress = max(progress, excluded.progress)",
            [&](sqlite3_stmt* st) {
                bindText(st, 1, achievementId);
                sqlite3_bind_double(st, 2, clamped);
            },
            [](sqlite3_stmt*) {});
    }
    debug("progress of " + achievementId + (ok ? " recorded" : " refused"));
    later([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

// An empty result means no score is stored, which differs from a stored score of 0. Reading does
// not require a sign-in.
std::optional<std::int64_t> GamesService::bestScore(const std::string& leaderboardId) const {
    std::optional<std::int64_t> best;
    if (m_db)
        m_db->run(
            "SELECT best FROM scores WHERE board=?1",
            [&](sqlite3_stmt* st) { bindText(st, 1, leaderboardId); },
            [&](sqlite3_stmt* st) { best = sqlite3_column_int64(st, 0); });
    return best;
}

// Gives 0 for an unknown achievement and for a missing store as well as for no progress, so
// callers cannot tell these apart.
double GamesService::progress(const std::string& achievementId) const {
    double value = 0.0;
    if (m_db)
        m_db->run(
            "SELECT progress FROM achievements WHERE id=?1",
            [&](sqlite3_stmt* st) { bindText(st, 1, achievementId); },
            [&](sqlite3_stmt* st) { value = sqlite3_column_double(st, 0); });
    return value;
}

void GamesService::openScreen(const std::string& name, const std::string& title,
                              const std::vector<std::string>& lines) {
    // The leaderboard and the achievements share m_screen, so the previous one is removed first.
    // This also clears m_screenName, which is therefore set only at the end.
    closeScreen();
    GameObject* canvas = panels::overlayCanvas(m_engine, name, panels::kCardOrder);
    panels::backdrop(canvas, glm::vec4(0.1f, 0.12f, 0.16f, 0.97f));
    panels::label(canvas, "Title", {0.5f, 1.0f}, {0, -70}, {1000, 70}, title, 52);
    // Rows are 44 high and 48 apart: the first three sit at -160, -208 and -256. The list does not
    // scroll.
    float y = -160.0f;
    for (std::size_t i = 0; i < lines.size(); ++i, y -= 48.0f)
        panels::label(canvas, "Line" + std::to_string(i), {0.5f, 1.0f}, {0, y}, {1000, 44},
                      lines[i], 30);
    panels::button(canvas, "Close", {1.0f, 1.0f}, {-30, -30}, {80, 80}, "X",
                   [this] { closeScreen(); });
    panels::button(canvas, "SignOut", {0.0f, 0.0f}, {30, 30}, {220, 70}, "Sign out",
                   [this] { signOut(); });
    m_screen = canvas;
    m_screenName = name;
}

// [SECTION] The service's screens

void GamesService::showLeaderboardUI() {
    if (!m_authenticated) return;
    // Without a default leaderboard the configured one is shown. The configured title is used only
    // when it belongs to the board shown; otherwise the identifier serves as the title.
    const std::string board =
        m_defaultLeaderboard.empty() ? m_config.leaderboard.id : m_defaultLeaderboard;
    const auto best = bestScore(board);
    const std::string title =
        board == m_config.leaderboard.id && !m_config.leaderboard.title.empty()
            ? m_config.leaderboard.title
            : board;
    openScreen("GamesLeaderboard", title,
               {best ? "Your best: " + std::to_string(*best) : std::string("No score yet")});
    debug("leaderboard screen shown");
}

void GamesService::showAchievementsUI() {
    if (!m_authenticated) return;
    std::vector<std::string> lines;
    for (const auto& a : m_config.achievements) {
        const double p = progress(a.id);
        char percent[16];
        std::snprintf(percent, sizeof percent, "%.0f%%", p);
        // The figure appears only strictly between 0 and 100. Progress of 42.6 reads "Locked", the
        // title and "43%", while 0 gives "Locked" and 100 gives "Unlocked" without a number.
        lines.push_back((p >= 100.0 ? "Unlocked  " : "Locked  ") + a.title +
                        (p > 0.0 && p < 100.0 ? "  " + std::string(percent) : std::string()));
    }
    openScreen("GamesAchievements", "Achievements", lines);
    debug("achievements screen shown");
}

bool GamesService::leaderboardShowing() const {
    // Both screens use the same reference, so the name tells which one is up.
    return m_screen.get() != nullptr && m_screenName == "GamesLeaderboard";
}

bool GamesService::achievementsShowing() const {
    return m_screen.get() != nullptr && m_screenName == "GamesAchievements";
}

// Can be called with no screen up, as openScreen and signOut do.
void GamesService::closeScreen() {
    if (GameObject* s = m_screen.get()) m_engine.destroy(s);
    m_screen = {};
    m_screenName.clear();
}

void GamesService::beforeUpdate() {
    // Runs before the queue is taken, so a sign-in cancelled by the end of its scene completes in
    // this same frame.
    closeSignInWithItsScene();
    std::deque<std::function<void()>> due;
    // Swapping first lets a completion queue new events without disturbing the loop. Those wait
    // for the next frame, so a completion that keeps asking again cannot hold up this one.
    due.swap(m_due);
    for (auto& event : due)
        event();
}

} // namespace tl
