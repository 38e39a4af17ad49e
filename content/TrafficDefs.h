#pragma once
/// The traffic and hazards of a route file: AI trains on their own tracks (or the main line),
/// dummy trains, road cars and their triggers, people, barricades and extra ground. Read by
/// parseRoute (readTraffic) and built by buildTraffic (content/Traffic.h); docs/routes.md
/// describes the format.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <nlohmann/json_fwd.hpp>

namespace content {

class JsonFields;
struct TrackFeatureDefs;

/// A place beside the main line: metres along it and metres to its right (negative: left).
struct LinePlace {
    double at = 0.0;
    double side = 0.0;
};

/// Where an AI train runs.
struct AiTrackDef {
    enum class Kind { Main, Beside, Crossing };
    Kind kind = Kind::Beside;
    /// Beside: the parallel track's offset to the right of the main line and the main-line
    /// distances it runs between.
    double side = 6.0;
    double from = 0.0, to = 0.0;
    /// Crossing: a straight track centred on the main line at `crossAt`, turned `angle` degrees
    /// from the main line's direction, `length` metres long.
    double crossAt = 0.0, angle = 90.0, length = 300.0;
};

struct AiTrainDef {
    AiTrackDef track;
    /// Metres from its track's start where the train's front stands (main-line distance on the
    /// main line) and which way it faces: 1 towards the track's far end, -1 back.
    double start = 0.0;
    int direction = 1;
    int coaches = 2;
    /// Torque on each driven wheel (N·m), added once per frame once the train runs.
    int torque = 60;
    /// Its wheels turn from the start instead of waiting for "StartTrain".
    bool moving = false;
    /// Hidden until its activator shows it.
    bool hidden = true;
    /// Main-line distance of the activator the player's locomotive passes.
    std::optional<double> activator;
    /// Object name of the signal on the player's route that the activator turns red and the
    /// cross trigger green again.
    std::string signal;
    /// Distances along the train's own track of its cross trigger (its rear passing) and its
    /// removal trigger (its front passing).
    std::optional<double> crossAt, destroyAt;
    /// Index of the AI train the cross trigger starts.
    std::optional<int> secondTrain;
    /// Object names of the tracks whose colliders the cross trigger switches on, then off.
    std::vector<std::string> extraTracks;
};

/// Scenery that slides along the world x axis, started by an activator.
struct DummyTrainDef {
    LinePlace place;
    bool towardsPlusX = true;
    double speed = 10.0; ///< m/s
    double run = 300.0;  ///< metres to the end of its run
    /// At the end of its run it goes back to its start (true) or is removed (false).
    bool loop = true;
    int coaches = 2;
    double activator = 0.0; ///< main-line distance
};

/// A road car: along a path of places, or straight to one place.
struct RoadCarDef {
    std::vector<LinePlace> path;      ///< two or more places: a path car
    std::optional<LinePlace> driveTo; ///< with `from`: a car driving to a point
    LinePlace from;
    double time = 10.0; ///< seconds for one pass of the path
    double delay = 0.0; ///< seconds before the pass
    int loop = 0;       ///< 0 none, 1 restart, 2 ping-pong
    bool autoStart = false;
    double speed = 8.0; ///< m/s, drive-to cars
};

struct CarTriggerDef {
    double at = 0.0;       ///< main-line distance
    std::vector<int> cars; ///< indices into roadCars
};

struct PersonDef {
    enum class Kind { Pacing, Standing, WalkTo, Bystanders };
    Kind kind = Kind::Standing;
    LinePlace place; ///< where the person (or group) stands or starts
    LinePlace other; ///< the other end of a beat, or the point walked to
    double speed = 1.2;
    int anim = 0; ///< the idle animation (standing) or special animation (pacing)
};

struct GroundObjectDef {
    LinePlace place;
    glm::vec3 size{20.0f, 2.0f, 20.0f};
};

/// A barricade across a track. On the main line (`spur` 0) `place` is metres along the line and
/// metres to its right; on a junction's spur (`spur` 1 for the first junction of the route) it is
/// metres along the spur from the junction and metres to the spur's right.
struct BarricadeDef {
    LinePlace place;
    int spur = 0;
};

struct TrafficDef {
    std::vector<AiTrainDef> aiTrains;
    std::vector<DummyTrainDef> dummyTrains;
    std::vector<RoadCarDef> roadCars;
    std::vector<CarTriggerDef> carTriggers;
    std::vector<PersonDef> people;
    std::vector<BarricadeDef> barricades;
    std::vector<GroundObjectDef> groundObjects;
};

/// Metres from an AI train's front to its rear with `coaches` coaches behind the locomotive.
double aiTrainLength(int coaches);

/// Reads the traffic sections of a route file's top object (all optional) into `out`, with a
/// fault naming the place of each bad entry. `lineLength` is the main line's length (metres).
void readTraffic(JsonFields& f, const nlohmann::json& route, double lineLength, TrafficDef& out);

/// Faults, naming the entry, the barricades placed on a spur the route does not have or off
/// the end of their spur. Call once the route's junctions are read.
void checkBarricadeSpurs(JsonFields& f, const TrafficDef& traffic,
                         const TrackFeatureDefs& features);

} // namespace content
