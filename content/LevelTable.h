#pragma once
/// The per-level table (content/data/levels.json): time allowance, stops, XP for three stars,
/// coin reward and station names of every level on the map. The tutorial has no entry.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/DataFile.h"

namespace content {

struct LevelEntry {
    int level = 0;
    int TotalTime = 0;  ///< seconds
    int TotalStops = 0; ///< stations after the start station, the last one included
    int maxXP = 0;      ///< XP for three stars
    int Money = 0;      ///< coins for a three-star finish
    std::string startStation;
    std::string endStation;
};

struct LevelTable {
    std::vector<LevelEntry> entries; ///< in level order, levels 1..count
    const LevelEntry* find(int level) const;
    int count() const { return static_cast<int>(entries.size()); }
};

/// Reads and checks a level table: levels numbered 1, 2, 3… in order, positive times and
/// stops, maxXP and Money 0 or more, station names given.
std::optional<LevelTable> loadLevelTable(const std::filesystem::path& file, DataErrors& errors);
std::optional<LevelTable> parseLevelTable(const std::string& json, const std::string& fileName,
                                          DataErrors& errors);

/// The shipped table (content/data/levels.json).
std::optional<LevelTable> loadShippedLevelTable(DataErrors& errors);

/// The objective pop-up's level pictures: three, numbered 1 to 3, in `pictures/` of the data
/// folder, at most kMaxLevelPicturePixels each.
inline constexpr int kLevelPictures = 3;
inline constexpr std::size_t kMaxLevelPicturePixels = 2048 * 2048;
/// "pictures/level-picture-N.png", relative to the data folder.
std::string levelPictureFile(int number);

} // namespace content
