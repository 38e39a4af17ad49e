#pragma once
/// The country the line runs through: terrain tiles that lie flat beside the track and rise
/// into hills away from it (or fall to a sea), woods and single trees, villages of houses along
/// a road near each station. The route's scenery sets the kind of country; everything is placed
/// from the level number, so a level looks the same every run.
#include <future>
#include <memory>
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

/// A level's landscape, made in two steps. What needs no scene (the land, the terrain tiles'
/// meshes, the roads, where each house and tree stands, drawn from the level's seed in one
/// order) is planned on a worker from the moment the plan is made, while the level's other
/// objects are built; build() then makes the objects in the order the plan lists them, so the
/// level is the same as one built in one go. `route` and `path` must outlive the plan.
class LandscapePlan {
  public:
    /// Starts planning the land around `trackLine` (the track's world centre line at rail-head
    /// height, ≥ 2 points); the graphics quality's share of trees is read from `scene`'s store.
    LandscapePlan(tl::Scene& scene, const RouteDef& route, const RoutePath& path,
                  std::vector<glm::vec3> trackLine);
    ~LandscapePlan();
    LandscapePlan(const LandscapePlan&) = delete;
    LandscapePlan& operator=(const LandscapePlan&) = delete;

    /// The level's land (levelLandform), once planned.
    const Landform& land();

    /// Builds the root "Landscape" (children "Terrain", "Trees", "Houses", "Roads"), once.
    /// Platforms and station buildings are kept clear of trees and houses.
    tl::GameObject* build(tl::Scene& scene);

    struct Plan;

  private:
    Plan& plan();
    bool m_snow = false;
    std::future<std::unique_ptr<Plan>> m_making;
    std::unique_ptr<Plan> m_plan;
};

} // namespace content::models
