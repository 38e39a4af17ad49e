/*
 * Checks the game's data folder and gathers what is wrong as lines of text instead of stopping at
 * the first fault. checkContent() reads the train table, level table and font first, because the
 * loop over the routes uses all three, and a missing one only skips the checks that need it. Each
 * route is parsed, compared with its table entry, built into a scene and tested for being
 * winnable. Reading faults collect in a separate list that is put before the others at the end.
 */
#include "tools/ContentCheck.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "content/LevelBuilder.h"
#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/render/Font.h"
#include "engine/render/ImageFile.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"
#include "game/track/CheckCollisions.h"
#include "game/track/EngineCollision.h"
#include "tools/WinnableChecks.h"

namespace tools {

namespace {

// The path is relative to the data folder and also serves as text: it appears in fault lines and
// is compared with the names found in the routes folder.
std::string routeFile(int level) {
    return "routes/" + game::scenes::levelScene(level) + ".json";
}

// Builds the level scene in an engine of its own, the way a scene load would, so that every
// name the route refers to is looked up among the objects the builder made.
bool buildRouteScene(const content::RouteDef& route, const content::LevelTable* table,
                     const content::TrainTable& trains, std::vector<std::string>& faults) {
    // The engine lives only for this call, so the built scene is gone on return and only its error
    // text is kept.
    tl::Engine engine;
    engine.scenes().addScene(game::scenes::levelScene(route.level), [&](tl::Scene& s) {
        content::buildLevelScene(s, route, table, trains);
    });
    engine.scenes().loadSceneNow(game::scenes::levelScene(route.level));
    // rfind() from position 0 matches only at the very start, so a message that already opens with
    // the route's file does not get the name twice.
    if (const std::string& error = engine.scenes().lastBuildError(); !error.empty()) {
        // The builder names the file and the place itself.
        faults.push_back(error.rfind(route.file, 0) == 0 ? error : route.file + ": " + error);
        return false;
    }
    return true;
}

void checkAgainstTable(const content::RouteDef& route, const content::LevelEntry& entry,
                       std::vector<std::string>& faults) {
    // Levels count from 1 and the JSON array from 0, so level 7 is reported as /levels/6.
    const std::string place = "levels.json: /levels/" + std::to_string(entry.level - 1);
    if (entry.TotalStops != route.stopCount())
        faults.push_back(place + "/TotalStops: " + std::to_string(entry.TotalStops) +
                         " stops, but " + route.file + " has " + std::to_string(route.stopCount()));
    if (!route.stations.empty() && entry.startStation != route.stations.front().name)
        faults.push_back(place + "/startStation: \"" + entry.startStation +
                         "\" is not the route's first station \"" + route.stations.front().name +
                         "\"");
    if (!route.stations.empty() && entry.endStation != route.stations.back().name)
        faults.push_back(place + "/endStation: \"" + entry.endStation +
                         "\" is not the route's last station \"" + route.stations.back().name +
                         "\"");
    const int reachable =
        reachableXP(route.level, static_cast<int>(route.features.checkpoints.size()),
                    static_cast<int>(route.features.crossings.size()));
    // Only a maxXP above what can be earned is a fault; a lower one passes.
    if (entry.maxXP > reachable)
        faults.push_back(place + "/maxXP: " + std::to_string(entry.maxXP) +
                         " XP cannot be earned: a flawless drive of " + route.file + " earns " +
                         std::to_string(reachable));
}

// A station's name shows on its boards, the display of what lies ahead and the map's pop-up,
// all in the game's one font: a character it has no glyph for would show as a box.
void checkStationNames(const content::RouteDef& route, tl::Font& font,
                       content::DataErrors& errors) {
    for (std::size_t i = 0; i < route.stations.size(); ++i) {
        const std::string& name = route.stations[i].name;
        std::string missing;
        for (const char32_t c : tl::decodeUtf8(name)) {
            // U+FFFD is the replacement character for bytes that do not decode. If the name does
            // not itself contain that character's own UTF-8 bytes, its text is broken, and this
            // one message replaces the codes gathered so far.
            if (c == 0xfffd && name.find("\xEF\xBF\xBD") == std::string::npos) {
                missing = "bytes that are not UTF-8";
                break;
            }
            if (font.covers(c)) continue;
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            // Lists a repeated character once: two Ł without a glyph give a single U+0141.
            if (missing.find(code) == std::string::npos)
                missing += (missing.empty() ? "" : ", ") + std::string(code);
        }
        if (!missing.empty())
            errors.add(route.file, "/stations/" + std::to_string(i) + "/name",
                       "\"" + name + "\" has characters the game's font (" +
                           tl::Font::kInterfaceFamily + ") cannot draw: " + missing +
                           "; they would show as boxes");
    }
}

} // namespace

// Takes the checkpoint reward with both of its first arguments at 0 as the best possible. A route
// with 4 checkpoints and 2 horn zones gives 4 * checkpointXP(0, 0, level) + 2 * kHornReward.
int reachableXP(int level, int checkpoints, int hornZones) {
    const int atTheLimit = game::EngineCollision::checkpointXP(0, 0, level);
    return checkpoints * atTheLimit + hornZones * game::CheckCollisions::kHornReward;
}

ContentCheckResult checkContent(const std::filesystem::path& dataDir) {
    ContentCheckResult result;
    content::DataErrors errors;

    // While this is empty, the scene build and the winnable check below are skipped, but the
    // routes are still read and compared with the level table.
    std::optional<content::TrainTable> trains;
    {
        std::string text;
        if (content::readTextFile(dataDir / "trains.json", text, errors))
            trains = content::parseTrainTable(text, "trains.json", errors);
        if (trains) result.trains = static_cast<int>(trains->trains.size());
        if (trains && result.trains != kTrains)
            errors.add("trains.json", "/trains",
                       std::to_string(result.trains) + " trains, but the garage offers " +
                           std::to_string(kTrains));
    }
    const std::optional<content::LevelTable> table =
        content::loadLevelTable(dataDir / "levels.json", errors);
    std::string fontError;
    const std::unique_ptr<tl::Font> font =
        tl::Font::loadFamily(tl::Font::kInterfaceFamily, fontError);
    // Without the font the names go unchecked, so that is listed as a fault of its own.
    if (!font) errors.add("stations' names", "", "cannot be checked: " + fontError);
    if (table) result.levels = table->count();

    for (int level = 1; table && level <= kMapLevels; ++level)
        if (!table->find(level))
            errors.add("levels.json", "/levels", "no entry for level " + std::to_string(level));

    for (int level = 0; level <= kMapLevels; ++level) {
        const std::filesystem::path file = dataDir / routeFile(level);
        if (!std::filesystem::exists(file)) {
            errors.add(routeFile(level), "",
                       "missing: every level from 0 to " + std::to_string(kMapLevels) +
                           " needs a route");
            continue;
        }
        ++result.routes;
        // Kept apart from the overall list so that the scene build below can ask whether this one
        // route read without errors.
        content::DataErrors routeErrors;
        std::optional<content::RouteDef> route = content::loadRoute(file, routeErrors);
        errors.append(routeErrors);
        if (!route) continue;
        if (route->level != level)
            errors.add(route->file, "/level",
                       "says " + std::to_string(route->level) + " in the file of level " +
                           std::to_string(level));
        if (font) checkStationNames(*route, *font, errors);
        const content::LevelEntry* entry = table ? table->find(level) : nullptr;
        // Table and build faults go straight into result.faults, so an unchanged size later proves
        // that neither step found one for this level. Faults in station names go to the other list
        // and do not keep a level from being playable.
        const std::size_t faultsBefore = result.faults.size();
        if (entry) checkAgainstTable(*route, *entry, result.faults);
        // The order of these tests matters. The scene is built only from a route that read without
        // errors, and before the level number is compared, so build faults are listed even for a
        // route with the wrong number. The size test has to come after the build to count its
        // faults.
        if (trains && routeErrors.empty() &&
            buildRouteScene(*route, table ? &*table : nullptr, *trains, result.faults) &&
            route->level == level && (level == 0 || entry) && result.faults.size() == faultsBefore)
            result.playable.push_back(level);
        // A level that passes those but no drive can win is still played: the drives show how
        // it is lost.
        if (trains && !trains->trains.empty() && (level == 0 || entry)) {
            content::DataErrors unwinnable;
            // The route is judged with the first train of the table alone; the test above makes
            // sure there is one.
            checkWinnable(*route, entry, trains->trains.front(), unwinnable);
            result.faults.insert(result.faults.end(), unwinnable.lines().begin(),
                                 unwinnable.lines().end());
        }
    }
    // A route file the map never opens is named, not passed over: a modder's Level23.json or a
    // misspelt name would otherwise be ignored without a word.
    std::error_code ec;
    // With an error code passed in, a folder that cannot be opened yields an empty range, so the
    // loop does not run and nothing is thrown here.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir / "routes", ec)) {
        const std::string name = entry.path().filename().string();
        bool played = false;
        for (int level = 0; level <= kMapLevels; ++level)
            played = played || "routes/" + name == routeFile(level);
        if (!played && entry.path().extension() == ".json")
            errors.add("routes/" + name, "",
                       "no level opens this route: the map has levels 0 to " +
                           std::to_string(kMapLevels) + ", each in routes/LevelN.json");
    }
    if (table && table->count() > kMapLevels)
        errors.add("levels.json", "/levels",
                   std::to_string(table->count()) + " entries, but the map has " +
                       std::to_string(kMapLevels) + " levels");

    for (int picture = 1; picture <= content::kLevelPictures; ++picture) {
        const std::string file = content::levelPictureFile(picture);
        std::string error;
        // Tested before loading so that an absent picture is told apart from one that is there but
        // cannot be loaded.
        if (!std::filesystem::exists(dataDir / file))
            errors.add(file, "", "missing");
        else if (!tl::loadImageFile((dataDir / file).string(), content::kMaxLevelPicturePixels,
                                    error))
            errors.add(file, "", error);
    }

    // Put in front, so faults from reading come before the table, build and winnable faults
    // gathered level by level.
    result.faults.insert(result.faults.begin(), errors.lines().begin(), errors.lines().end());
    return result;
}

} // namespace tools
