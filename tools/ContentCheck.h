#pragma once
/// `--check-content`: reads every data file the game ships — each route (parsed, then built
/// into a level scene so that references to objects are resolved), the level table against the
/// routes, the train table and the level pictures — and lists every fault with its file and
/// the place in it.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct ContentCheckResult {
    std::vector<std::string> faults; ///< one line each: "file: place: what is wrong"
    int routes = 0;                  ///< route files read
    int levels = 0;                  ///< level-table entries read
    int trains = 0;                  ///< trains in the train table
    /// Levels whose route read and built without a fault, with a table entry (the tutorial
    /// needs none): the ones a drive can judge.
    std::vector<int> playable;
};

/// The levels on the map (the tutorial, Level0, comes before them).
inline constexpr int kMapLevels = 20;
/// The trains of the garage.
inline constexpr int kTrains = 9;
/// Checks the data folder `dataDir` (laid out as content/data). Never throws for bad content.
ContentCheckResult checkContent(const std::filesystem::path& dataDir);

/// XP a flawless drive of a route earns: every checkpoint at the limit and every horn zone.
int reachableXP(int level, int checkpoints, int hornZones);

} // namespace tools
