#pragma once
/// Roads under the road cars: where a car's way is not already on a village or crossing road,
/// a road is laid under it, and every car's way is set on the road surface it drives on (up
/// the crossing's ramps, over the rails), so no car floats or sinks.
namespace tl {
class Scene;
}

namespace content::models {

class Landform;

/// Call once the landscape's and the crossings' roads are built and the road cars placed
/// (the children of "RoadTraffic"): fits their ways to the roads and adds the root "CarRoads"
/// (one mesh) when some way needs a road.
void buildCarRoads(tl::Scene& scene, const Landform& land);

} // namespace content::models
