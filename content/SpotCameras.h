#pragma once
/// The route's trackside spot camera: one camera object "SpotCam" (the level controller's
/// SpotCam), and for each stretch a trigger that hands it the picture and one that gives the
/// picture back, with the place it stands.
namespace tl {
class Scene;
}
namespace game {
class TrainController;
}

namespace content {

struct RouteDef;
class RoutePath;

/// Nothing for a route without spot cameras.
void buildSpotCameras(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                      game::TrainController& controller);

} // namespace content
