/*
 * Judges levels by running the game as a child process and reading what it prints. For each pair
 * of level and train, a run gets a scratch folder with a prepared settings store, the child's
 * output is collected to its end, and the last JSON line in it becomes a PlayOutcome. Worker
 * threads share a list of runs through one atomic counter and write to separate slots, so the
 * results keep the order of the runs. The outcome then yields either a fault line or a row of the
 * Markdown table. Failures of a run are carried in the outcome's error text, which the fault and
 * the table look at before the other results.
 */
#include "tools/LevelPlayCheck.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/LevelTable.h"
#include "content/TrainTable.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"

// Index of this file:
// [SECTION] Texts, scratch folders, processes and the report
// [SECTION] Judging a drive
// [SECTION] Playing the levels
// [SECTION] The table

extern char** environ;

namespace tools {

namespace fs = std::filesystem;

namespace {

// [SECTION] Texts, scratch folders, processes and the report

std::string percent(double share) {
    // Rounds down, so a share just under the limit is not printed as having reached it: 0.0997
    // gives 9 %. The tiny addend mends binary fractions: 0.29 * 100 comes out just below 29 and
    // would print as 28.
    return std::to_string(static_cast<int>(std::floor(share * 100.0 + 1e-9))) + " %";
}

std::string seconds(double s) {
    return std::to_string(static_cast<int>(std::lround(s))) + " s";
}

// A folder of the run's own under the temporary directory, removed when it goes.
class ScratchFolder {
  public:
    // mkdtemp fills in the X's within the string itself, so each run gets a folder no other run
    // has. On failure the path stays empty, which playLevel() checks before using it.
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tracklight-play-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchFolder() {
        // The error_code overload is used because a destructor must not throw; a folder that
        // cannot be removed is left behind.
        std::error_code ignored;
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    // With two copies, the first to go would delete the folder under the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return m_path; }

  private:
    fs::path m_path;
};

struct ProcessResult {
    int code = -1; // -1 when it did not exit normally
    std::string out;
    std::string error; // the process could not be started
};

// Runs `args` (the first being the program) with XDG_STATE_HOME set to `stateHome`, standard
// output and error read together.
ProcessResult runProcess(const std::vector<std::string>& args, const fs::path& stateHome) {
    ProcessResult r;
    std::vector<std::string> env;
    // The inherited value is dropped, not just followed by a second one, because a lookup may stop
    // at the first match. 15 is the length of the compared prefix.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_STATE_HOME=", 15) != 0) env.emplace_back(*e);
    env.push_back("XDG_STATE_HOME=" + stateHome.string());
    std::vector<char*> argv, envp;
    // argv and envp point into the strings of args and env. Both vectors are complete by now;
    // adding to env later could move its strings and leave the pointers dangling.
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int fds[2];
    // Close-on-exec matters because several workers spawn at once: a child started by another
    // thread would otherwise inherit this write end, and the read loop below would not see the end
    // until that child had exited too. The copies made by dup2 do not carry the flag, so the child
    // keeps its output.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        r.error = std::string("no pipe: ") + std::strerror(errno);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, and takes argv[0] as a path
    // without searching PATH.
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        r.error = "cannot start " + args[0] + ": " + std::strerror(spawned);
        return r;
    }
    char buffer[4096];
    // Output is drained before the wait: a child that fills the pipe blocks until someone reads,
    // so waiting first could hang both. The end arrives once the last write end is closed, which
    // is why the parent closed its own above.
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            r.out.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            // A signal interrupted the read before any data came; nothing is lost by trying again.
            continue;
        } else {
            break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit status and gives -1, which playLevel() treats as a
    // failed run like any code but 0.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The last line of the output that is a JSON object: the run's report.
std::optional<nlohmann::json> lastReport(const std::string& out) {
    std::istringstream lines(out);
    std::optional<nlohmann::json> report;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() != '{') continue;
        // With exceptions turned off, a log line that merely begins with a brace gives a discarded
        // value and is passed over.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object()) report = std::move(j);
    }
    return report;
}

// A key that is missing, null or of another type gives the fallback, so an incomplete report does
// not throw.
template <typename T> T numberOr(const nlohmann::json& j, const char* key, T fallback) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<T>() : fallback;
}

std::string textOr(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Why a lost level was lost, in the check's words.
std::string lossReason(const PlayOutcome& o) {
    // Each text ends in a colon and a key word. fault() tests for the ending ": time" to decide
    // which file to name, so keep the endings when rewording.
    if (o.failType == "Crashed") return "the train crashed: crash";
    if (o.failType == "Ground") return "the train left the rails: derailment";
    if (o.failType == "WrongStation") return "it stopped at a wrong station: wrong station";
    if (!o.heldAtSignal.empty())
        return "it stood at the red signal \"" + o.heldAtSignal +
               "\" until the time ran out: signal";
    // Also the answer for an empty or unlisted failType.
    return "the time ran out: time";
}

} // namespace

// [SECTION] Judging a drive

double PlayOutcome::timeLeftShare() const {
    // A zero allowance gives 0 instead of a division by zero; 45 s of 300 s gives 0.15.
    return allowance > 0.0 ? std::clamp(timeLeft / allowance, 0.0, 1.0) : 0.0;
}

std::string PlayOutcome::fault() const {
    const std::string route = "routes/" + game::scenes::levelScene(run.level) + ".json";
    const std::string who =
        game::scenes::levelScene(run.level) + " with train " + std::to_string(run.train);
    // Faults of time and stars lie in the level's table entry (the tutorial has none).
    const auto entry = [&](const char* key) {
        // Index 4 and key TotalTime give "levels.json: /levels/4/TotalTime"; an index of -1 names
        // the route file instead.
        return tableIndex >= 0 ? "levels.json: /levels/" + std::to_string(tableIndex) + "/" + key
                               : route;
    };
    // The checks run from the gravest down and the first that applies is the only one reported. A
    // failed run must come first, since its other fields still hold defaults and would read as a
    // lost level.
    if (!error.empty()) return route + ": " + who + " could not be played: " + error;
    if (!completed) {
        const std::string reason = lossReason(*this);
        const bool onTime = reason.ends_with(": time");
        return (onTime ? entry("TotalTime") : route) + ": " + who +
               ": the autopilot lost the level: " + reason;
    }
    if (stars < 3 && redSignalsPassed > 0)
        return route + ": " + who + ": the autopilot won " + std::to_string(stars) +
               " stars of 3: it passed " + std::to_string(redSignalsPassed) +
               " signal(s) at red, fined each time: signal";
    if (stars < 3)
        return entry("maxXP") + ": " + who + ": the autopilot won " + std::to_string(stars) +
               " stars of 3 with " + std::to_string(xp) + " of " + std::to_string(maxXP) +
               " XP: stars";
    // The tolerance lets exactly a tenth pass: 30 s of 300 s is enough, 29 s is a fault shown as 9
    // %.
    if (timeLeftShare() + 1e-9 < kLeastTimeLeftShare)
        return entry("TotalTime") + ": " + who + ": the autopilot won with " + seconds(timeLeft) +
               " of " + seconds(allowance) + " left (" + percent(timeLeftShare()) +
               "), under the " + percent(kLeastTimeLeftShare) + " a good drive keeps in hand: time";
    return "";
}

std::vector<PlayRun> judgingRuns(const std::vector<int>& levels,
                                 const content::TrainTable& trains) {
    // On equal speeds the strict test keeps the first train as slowest, while >= takes the last as
    // fastest: speeds 60, 80, 80 pick trains 1 and 3 when numbered in order. A table of one train
    // gives one run per level.
    int slowest = 1, fastest = 1;
    float slow = 1e9f, fast = -1e9f;
    for (const content::TrainDef& t : trains.trains) {
        if (t.MaxSpeed < slow) slow = t.MaxSpeed, slowest = t.number;
        if (t.MaxSpeed >= fast) fast = t.MaxSpeed, fastest = t.number;
    }
    std::vector<PlayRun> runs;
    for (int level : levels) {
        if (level == 0) {
            runs.push_back({0, 1}); // the tutorial always gives the first train
            continue;
        }
        runs.push_back({level, slowest});
        if (fastest != slowest) runs.push_back({level, fastest});
    }
    return runs;
}

// [SECTION] Playing the levels

PlayOutcome playLevel(const PlaySetup& setup, const PlayRun& run) {
    PlayOutcome o;
    o.run = run;
    // Trains are looked up by position, number 1 being the first; a number outside the table
    // leaves the title empty.
    if (setup.trains && run.train >= 1 &&
        run.train <= static_cast<int>(setup.trains->trains.size()))
        o.trainTitle = setup.trains->trains[static_cast<std::size_t>(run.train - 1)].title;
    const content::LevelEntry* entry =
        run.level > 0 && setup.table ? setup.table->find(run.level) : nullptr;
    if (run.level > 0 && !entry) {
        o.error = "no entry in levels.json";
        return o;
    }
    o.allowance = entry ? entry->TotalTime : 300.0; // the tutorial's own allowance
    o.maxXP = entry ? entry->maxXP : 0;
    o.tableIndex = entry ? run.level - 1 : -1;

    // Lives until the function returns, so the folder outlasts the child process and is removed on
    // each way out.
    const ScratchFolder scratch;
    if (scratch.path().empty()) {
        o.error = "no scratch folder under " + fs::temp_directory_path().string();
        return o;
    }
    try {
        // A returning player (the level plays by the table) with the train chosen; the
        // tutorial is a new player's.
        tl::Log log;
        // The store is local to this block, so it is destroyed before the game opens the same
        // folder.
        tl::Prefs prefs(scratch.path(), log);
        if (run.level > 0 && !(prefs.setString(game::keys::IsgameStarted, "true") &&
                               prefs.setInt(game::keys::SelTrain, run.train))) {
            o.error = "cannot write the run's settings store";
            return o;
        }
    } catch (const std::exception& e) {
        o.error = std::string("the run's settings store: ") + e.what();
        return o;
    }
    // The settings folder and the state home both lie in the scratch folder, which keeps parallel
    // runs apart and the user's own progress untouched.
    const ProcessResult p =
        runProcess({setup.binary.string(), "--data", setup.dataDir.string(), "--data-dir",
                    scratch.path().string(), "--headless", "--scene",
                    game::scenes::levelScene(run.level), "--autopilot", "--report", "--log"},
                   scratch.path() / "state");
    if (!p.error.empty()) {
        o.error = p.error;
        return o;
    }
    const std::optional<nlohmann::json> report = lastReport(p.out);
    if (p.code != 0 || !report) {
        // Keeps the last 400 characters, where the cause of an early exit is likeliest, and joins
        // them into one line to fit the one-line fault.
        std::string tail = p.out.size() > 400 ? p.out.substr(p.out.size() - 400) : p.out;
        std::replace(tail.begin(), tail.end(), '\n', ' ');
        o.error = "the game exited with " + std::to_string(p.code) +
                  (report ? "" : " and no report") + (tail.empty() ? "" : ": " + tail);
        return o;
    }
    const nlohmann::json& r = *report;
    // Both must agree: a completed result that did not end on the complete screen counts as lost.
    o.completed = textOr(r, "result") == "completed" &&
                  textOr(r, "finalScene") == game::scenes::kLevelComplete;
    o.stars = numberOr(r, "stars", 0);
    o.xp = numberOr(r, "xp", 0);
    o.timeLeft = std::max(0.0, numberOr(r, "timeLeft", 0.0));
    if (const auto it = r.find("comfort"); it != r.end() && it->is_number_integer())
        o.comfort = it->get<int>();
    o.failType = textOr(r, "failType");
    if (const auto it = r.find("exceptions"); it != r.end() && it->is_array())
        for (const nlohmann::json& thrown : *it) {
            // Counts add up over the entries, 3 and 2 giving 5, while the text is kept from the
            // first entry only.
            o.exceptions += numberOr(thrown, "count", 0);
            if (o.firstFault.empty())
                o.firstFault = textOr(thrown, "type") + ": " + textOr(thrown, "first");
        }
    if (const auto it = r.find("errors"); it != r.end() && it->is_object()) {
        o.errorLines = numberOr(*it, "count", 0);
        // An exception's text takes precedence; the first error line is used only when there was
        // none.
        if (const auto first = it->find("first"); o.firstFault.empty() && first != it->end() &&
                                                  first->is_array() && !first->empty() &&
                                                  first->front().is_string())
            o.firstFault = first->front().get<std::string>();
    }
    o.heldAtSignal = textOr(r, "heldAtSignal");
    // The log (--log) has a line for every signal passed at red.
    for (std::size_t at = p.out.find("I SignalCrossed\n"); at != std::string::npos;
         at = p.out.find("I SignalCrossed\n", at + 1))
        ++o.redSignalsPassed;
    return o;
}

std::vector<PlayOutcome> playLevels(const PlaySetup& setup, const std::vector<PlayRun>& runs,
                                    int workers) {
    // Sized in advance, so each thread writes to its own element without a lock and nothing is
    // reallocated meanwhile.
    std::vector<PlayOutcome> outcomes(runs.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic increment hands out each index once; a worker that finishes a short run
        // simply takes the next, so long runs do not hold up the rest.
        for (std::size_t i = next++; i < runs.size(); i = next++)
            outcomes[i] = playLevel(setup, runs[i]);
    };
    // Never more threads than runs: 8 workers for 3 runs give 3, and 0 workers give 1.
    const int count = std::clamp(workers, 1, std::max(1, static_cast<int>(runs.size())));
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread is itself a worker.
    for (int i = 1; i < count; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    return outcomes;
}

std::vector<PlayOutcome> playEveryLevel(const fs::path& binary, const fs::path& dataDir,
                                        const std::vector<int>& levels, int workers) {
    content::DataErrors errors;
    const std::optional<content::LevelTable> table =
        content::loadLevelTable(dataDir / "levels.json", errors);
    std::string text;
    std::optional<content::TrainTable> trains;
    if (content::readTextFile(dataDir / "trains.json", text, errors))
        trains = content::parseTrainTable(text, "trains.json", errors);
    if (!table || !trains) return {};
    // The setup points at the local tables; that holds because playLevels() joins its threads
    // before it returns.
    const PlaySetup setup{binary, dataDir, &*table, &*trains};
    return playLevels(setup, judgingRuns(levels, *trains), workers);
}

// [SECTION] The table

std::string playTable(const std::vector<PlayOutcome>& outcomes) {
    std::ostringstream t;
    t << "| Level | Train | Result | Stars | Time left | XP | Comfort |\n"
      << "|---|---|---|---|---|---|---|\n";
    for (const PlayOutcome& o : outcomes) {
        t << "| " << game::scenes::levelScene(o.run.level) << " | " << o.run.train;
        if (!o.trainTitle.empty()) t << " " << o.trainTitle;
        t << " | ";
        if (!o.error.empty())
            t << "not played | | | | |\n";
        else {
            t << (o.completed ? "won" : "lost") << " | " << o.stars << " | "
              << percent(o.timeLeftShare()) << " (" << seconds(o.timeLeft) << " of "
              << seconds(o.allowance) << ") | " << o.xp;
            // The tutorial has a maximum of 0, so its row shows the XP alone.
            if (o.maxXP > 0) t << " of " << o.maxXP;
            t << " | " << (o.comfort ? std::to_string(*o.comfort) : "") << " |\n";
        }
    }
    return t.str();
}

fs::path ownExecutable() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // An unreadable link gives an empty path instead of an exception.
    return ec ? fs::path() : self;
}

} // namespace tools
