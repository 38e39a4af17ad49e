#pragma once
/// The track features of a route file: speed-limit boards, XP checkpoints, signals, level
/// crossings with their horn zones, junctions, save points and the turn controls. Every
/// distance is metres along the main line. docs/routes.md describes the format.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace content {

class JsonFields;

/// Metres before a junction where its trigger starts.
inline constexpr double kJunctionLead = 60.0;

/// A speed-limit board with its zone: the limit holds from `at` on.
struct SpeedLimitDef {
    double at = 0.0;
    int limit = 100; ///< display units of speed
};

/// An XP checkpoint: judged against the limit in force when the locomotive passes.
struct CheckpointDef {
    double at = 0.0;
};

/// A signal beside the line with its lamps, arm and the fine trigger just past it.
struct SignalDef {
    std::string name;      ///< the signal object's name, for the AI-train triggers that set it
    double at = 0.0;       ///< where the fine trigger lies across the track
    bool red = false;      ///< the aspect it shows when the level starts
    bool leftSide = false; ///< stands left of the line (right otherwise)
};

/// A level crossing: barrier arms at `at`, the barrier trigger `barrierBefore` metres before
/// them and the horn zone over the `hornZone` metres before the road.
struct CrossingDef {
    double at = 0.0;
    double hornZone = 120.0;
    double barrierBefore = 80.0;
};

/// A junction at `at`: the line goes on along the branch `way`, the other branch is a spur of
/// `spurLength` metres ending at a buffer stop. `defaultLeft` is the branch set at the start;
/// a turn indicator `indicatorBefore` metres ahead of the junction shows the way.
struct JunctionDef {
    double at = 0.0;
    bool wayLeft = false;
    bool defaultLeft = true;
    double spurLength = 160.0;
    double indicatorBefore = 250.0;
};

/// A save point: while the locomotive is inside it, it is where a restart begins.
struct SavePointDef {
    double at = 0.0;
};

struct TrackFeatureDefs {
    std::vector<SpeedLimitDef> speedLimits;
    std::vector<CheckpointDef> checkpoints;
    std::vector<SignalDef> signals;
    std::vector<CrossingDef> crossings;
    std::vector<JunctionDef> junctions; ///< in route order, at least 300 m apart
    std::vector<SavePointDef> savePoints;
    bool turnLever = false; ///< a turn lever in the cab besides the HUD slider

    bool empty() const;
};

/// Reads the track-feature sections of a route object. `trackLength` bounds every `at`;
/// faults name their place and leave the rest read.
TrackFeatureDefs parseTrackFeatures(const nlohmann::json& route, double trackLength, JsonFields& f);

} // namespace content
