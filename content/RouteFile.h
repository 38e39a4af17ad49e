#pragma once
/// Route files (content/data/routes/LevelN.json): the plain description of one level's line,
/// turned into a scene by the level builder. docs/routes.md describes the format.
///
/// Every definition struct carries its defaults here, in one place; parseRoute() fills them from
/// the file and checks them, naming the place of each fault.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/DataFile.h"
#include "content/SceneryDefs.h"
#include "content/SpotCameraDefs.h"
#include "content/TrackFeatureDefs.h"
#include "content/TrafficDefs.h"

namespace content {

/// One piece of a line's centre line. A straight has no radius; a curve turns by `angle`
/// degrees (positive to the right) on a circle of `radius` metres.
struct SegmentDef {
    double length = 0.0; ///< metres along the centre line
    double radius = 0.0; ///< 0 for a straight
    double angle = 0.0;  ///< degrees, curves only; positive turns right
    double grade = 0.0;  ///< rise in percent of the length
};

struct StationDef {
    std::string name;
    double at = 0.0;    ///< metres along the main line where the locomotive's front stops
    bool start = false; ///< the station the train starts at (no parking spot)
    bool wrong = false; ///< stopping here loses the level
    int waiting = 3;    ///< passengers waiting on the platform
    double platformLength = 90.0;
};

/// A help trigger on the line: the locomotive passing `at` raises the help named `help`.
struct HelpTriggerDef {
    double at = 0.0;  ///< metres along the main line
    std::string help; ///< one of helpTriggerNames()
};

/// The help names a route may place: the help types ("Swipe", "Brake", "Camera", "turn",
/// "combo1", "combo2", "HornXP", "Signal") and the cab's 3D marks ("brakeMark", "turnMark").
const std::vector<std::string>& helpTriggerNames();

struct RouteDef {
    std::string file;
    int level = 0;
    bool isSnow = false;
    glm::vec3 origin{0.0f}; ///< world position of the line's start
    double heading = 0.0;   ///< degrees; 0 runs along +Z, 90 along +X
    std::vector<SegmentDef> track;
    std::vector<StationDef> stations; ///< in the order the train reaches them, start station first
    double trainStart = 0.0; ///< metres along the line of the locomotive's front at the start
    TrafficDef traffic;      ///< AI trains, road traffic, people and hazards
    TrackFeatureDefs
        features; ///< speed limits, checkpoints, signals, crossings, junctions, save points
    std::vector<HelpTriggerDef> helps;      ///< in the order the file lists them
    std::vector<SpotCameraDef> spotCameras; ///< trackside spot-camera stretches
    SceneryDef scenery;                     ///< the look of the country around the line

    /// Stations the train stops at after the start station, the last one included: wrong
    /// stations are run through, so they do not count.
    int stopCount() const;
    double trackLength() const;
};

std::optional<RouteDef> parseRoute(const std::string& json, const std::string& fileName,
                                   DataErrors& errors);
std::optional<RouteDef> loadRoute(const std::filesystem::path& file, DataErrors& errors);
/// The shipped route of a scene name such as "Level1".
std::optional<RouteDef> loadShippedRoute(const std::string& sceneName, DataErrors& errors);
/// The scene names of every shipped route ("Level0", "Level1", …), in level order.
std::vector<std::string> shippedRouteNames();

} // namespace content
