#pragma once
/// Everything a level shows besides the trains: the track, the land with its trees, roads and
/// houses, the stations, and bodies for the figures waiting on the platforms.
#include <vector>

#include <glm/glm.hpp>

namespace tl {
class Scene;
}

namespace content {
struct RouteDef;
class RoutePath;
} // namespace content

namespace content::models {

class LandscapePlan;

/// Builds the models of a level whose track runs along `trackLine` (world metres at rail-head
/// height, including the lead-in behind the route's start). Call once the stations and the
/// track features are built: the stations' "Chars" figures get bodies, junction spurs their
/// buffer stops, level crossings their roads. `landscape` is the level's, planned since the
/// track was laid.
void buildLevelModels(tl::Scene& scene, const RouteDef& route, const RoutePath& path,
                      const std::vector<glm::vec3>& trackLine, LandscapePlan& landscape);

} // namespace content::models
