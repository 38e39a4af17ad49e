#pragma once
/// `--check-content --play`: the autopilot drives levels through the game's own binary, one
/// process per run (several at once), and each run is judged as a player would: won, with three
/// stars and a tenth of the allowance in hand. A level that falls short is a fault with its
/// reason (time, signal, derailment, crash, wrong station, stars).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content {
struct LevelTable;
struct TrainTable;
} // namespace content

namespace tools {

/// One drive: a level with a train of the garage.
struct PlayRun {
    int level = 0;
    int train = 1;
};

struct PlayOutcome {
    PlayRun run;
    std::string trainTitle;
    bool completed = false;
    int stars = 0;
    double timeLeft = 0.0;  ///< seconds of the countdown left at the end
    double allowance = 0.0; ///< the level's time allowance in seconds
    int xp = 0;
    int maxXP = 0; ///< XP for three stars (0 in the tutorial, which always gives three)
    std::optional<int> comfort;
    std::string failType;     ///< the report's failType when the level was lost
    std::string heldAtSignal; ///< the red signal the bot last stood at, if any
    int redSignalsPassed = 0; ///< signals the train passed at red (each fined)
    std::string error;        ///< the run itself went wrong (no report, a crash of the game)
    int tableIndex = -1;      ///< the level's index in levels.json, -1 for the tutorial
    int exceptions = 0;       ///< exceptions the game's components threw during the drive
    int errorLines = 0;       ///< error lines the game logged during the drive
    std::string firstFault;   ///< the first exception's or else error line's text, if any

    /// Time left as a share of the allowance, 0 to 1.
    double timeLeftShare() const;
    /// Empty when the drive is a fair win; otherwise one fault line naming the file, the
    /// place, the run and the reason.
    std::string fault() const;
};

/// The least share of the allowance a good drive keeps in hand.
inline constexpr double kLeastTimeLeftShare = 0.1;

/// The runs that judge `levels`: every level with the slowest and the fastest train of the
/// table (the tutorial only with train 1, the one it always gives).
std::vector<PlayRun> judgingRuns(const std::vector<int>& levels, const content::TrainTable& trains);

struct PlaySetup {
    std::filesystem::path binary;  ///< the game's executable
    std::filesystem::path dataDir; ///< the data folder played (--data)
    const content::LevelTable* table = nullptr;
    const content::TrainTable* trains = nullptr;
};

/// Plays one run in a process of its own with a settings store and log folder of its own,
/// removed afterwards. Never throws.
PlayOutcome playLevel(const PlaySetup& setup, const PlayRun& run);
/// Plays every run, `workers` at a time (at least 1), in the order given.
std::vector<PlayOutcome> playLevels(const PlaySetup& setup, const std::vector<PlayRun>& runs,
                                    int workers);

/// Reads the tables of `dataDir` and plays the judging runs of `levels` with `binary`, `workers`
/// at a time. Empty when the tables cannot be read (the static check names why).
std::vector<PlayOutcome> playEveryLevel(const std::filesystem::path& binary,
                                        const std::filesystem::path& dataDir,
                                        const std::vector<int>& levels, int workers);

/// The outcomes as a Markdown table, one row per run.
std::string playTable(const std::vector<PlayOutcome>& outcomes);

/// The running program's own executable (/proc/self/exe).
std::filesystem::path ownExecutable();

} // namespace tools
