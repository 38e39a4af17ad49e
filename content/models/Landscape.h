#pragma once
/// The country the line runs through: terrain tiles that lie flat beside the track and rise
/// into hills away from it (or fall to a sea), woods and single trees, villages of houses along
/// a road near each station. The route's scenery sets the kind of country; everything is placed
/// from the level number, so a level looks the same every run.
#include <vector>

#include <glm/glm.hpp>

namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace content {
struct RouteDef;
class RoutePath;
} // namespace content

namespace content::models {

class Landform;

/// The land of a level: its route's scenery shapes it, its level number seeds it. Everything
/// that stands on the ground asks this one, so nothing floats or sinks.
Landform levelLandform(const RouteDef& route, const std::vector<glm::vec3>& trackLine);

/// Builds the root "Landscape" (children "Terrain", "Trees", "Houses", "Roads") around
/// `trackLine` (the track's world centre line at rail-head height, ≥ 2 points). Platforms and
/// station buildings are kept clear of trees and houses.
tl::GameObject* buildLandscape(tl::Scene& scene, const RouteDef& route, const RoutePath& path,
                               const std::vector<glm::vec3>& trackLine);

} // namespace content::models
