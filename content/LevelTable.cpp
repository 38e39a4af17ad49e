/*
 * Loads the table of levels from JSON and looks levels up by number. The text goes from the file
 * to parseLevelTable, which turns each record into a LevelEntry and reports faults through the
 * JsonFields reader, each with the JSON path of the value. Lookups index the list directly, so
 * they rely on the order that the parse checks.
 */
#include "content/LevelTable.h"

#include "content/DataKeys.h"
#include "content/JsonFields.h"

namespace content {

// Levels count from 1 and the vector from 0, so level 3 reads entries[2]; 0, a negative number or
// one above count() gives nullptr. The pointer leads into `entries`, so it lasts only while that
// vector is unchanged.
const LevelEntry* LevelTable::find(int level) const {
    if (level < 1 || level > count()) return nullptr;
    return &entries[static_cast<std::size_t>(level - 1)];
}

std::optional<LevelTable> parseLevelTable(const std::string& text, const std::string& fileName,
                                          DataErrors& errors) {
    return readJsonFile(text, fileName, errors, [&](const nlohmann::json& json, JsonFields& f) {
        LevelTable table;
        const nlohmann::json& levels = f.array(json, "", "levels");
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string place = JsonFields::at("/levels", i);
            LevelEntry e;
            e.level = f.integer(levels[i], place, "level");
            e.TotalTime = f.integer(levels[i], place, "TotalTime");
            e.TotalStops = f.integer(levels[i], place, "TotalStops");
            e.maxXP = f.integer(levels[i], place, "maxXP");
            e.Money = f.integer(levels[i], place, "Money");
            e.startStation = f.text(levels[i], place, "startStation");
            e.endStation = f.text(levels[i], place, "endStation");
            // find() goes by position, so the record at i = 2 must carry level 3; a gap or a
            // duplicate is reported here.
            if (e.level != static_cast<int>(i) + 1)
                f.fault(JsonFields::at(place, "level"), "expected level " + std::to_string(i + 1) +
                                                            " (levels run 1, 2, 3… in order)");
            if (e.TotalTime <= 0)
                f.fault(JsonFields::at(place, "TotalTime"), "must be above 0 seconds");
            if (e.TotalStops <= 0)
                f.fault(JsonFields::at(place, "TotalStops"), "must be at least 1");
            if (e.maxXP < 0) f.fault(JsonFields::at(place, "maxXP"), "must be 0 or more");
            if (e.Money < 0) f.fault(JsonFields::at(place, "Money"), "must be 0 or more");
            table.entries.push_back(std::move(e));
        }
        // An empty list skips the loop and its checks, so it needs a fault of its own.
        if (levels.empty()) f.fault("/levels", "no levels");
        checkLevelTableKeys(json, f);
        return table;
    });
}

std::optional<LevelTable> loadLevelTable(const std::filesystem::path& file, DataErrors& errors) {
    std::string text;
    if (!readTextFile(file, text, errors)) return std::nullopt;
    return parseLevelTable(text, file.filename().string(), errors);
}

std::string levelPictureFile(int number) {
    return "pictures/level-picture-" + std::to_string(number) + ".png";
}

std::optional<LevelTable> loadShippedLevelTable(DataErrors& errors) {
    return loadLevelTable(dataDirectory() / "levels.json", errors);
}

} // namespace content
