#pragma once
/// Builds a level scene from its route file: track, ground, stations with their parking spots
/// and waiting figures, "GameManager" with the level controller and countdown, "PlayerTrains"
/// with one train per train number, and the head-up display.
#include <string>

namespace tl {
class Scene;
}

namespace content {

struct RouteDef;
struct LevelTable;
struct TrainTable;

/// Builds into `scene` (being built by its scene load). `table` may be null (a table that
/// failed to load): the level then runs by the controller's fallbacks.
void buildLevelScene(tl::Scene& scene, const RouteDef& route, const LevelTable* table,
                     const TrainTable& trains);

/// The builder of the build list for a level scene name: reads the route and tables, and
/// throws std::runtime_error with every fault when they cannot be read.
void buildShippedLevel(tl::Scene& scene);

} // namespace content
