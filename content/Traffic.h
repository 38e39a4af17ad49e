#pragma once
/// Builds a route's traffic and hazards (RouteDef::traffic) into a level scene: AI trains with
/// their tracks and triggers, dummy trains, road cars and their triggers, people, barricades and
/// extra ground.
#include <vector>

#include <glm/glm.hpp>

#include "content/RouteFile.h"
#include "content/RoutePath.h"

namespace tl {
class RailPiece;
class Scene;
} // namespace tl

namespace content {

struct TrainTable;

/// Call after the track features, so that signals and switchable tracks named by AI trains
/// exist. Throws std::runtime_error naming the route and the entry when a named signal or
/// track is not in the scene. `trackLine` is the main line's whole centre line, as the
/// landscape is shaped around it; road cars and people stand on that land. The AI and dummy
/// trains take their shapes from `trains`, in liveries of their own.
void buildTraffic(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                  tl::RailPiece& mainLine, const std::vector<glm::vec3>& trackLine,
                  const TrainTable& trains);

} // namespace content
