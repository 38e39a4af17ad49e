#pragma once
/// Stations as the driver sees them: a platform on the left of the line with its edge line, a
/// canopy, a station building behind it, lamp posts, a name board at each end, and at a stop the
/// stop board where the front must stand with the spot painted along the platform edge.
namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace content {
struct RouteDef;
class RoutePath;
} // namespace content

namespace content::models {

/// The platform's top above the rail head, and its edge's distance from the centre line (m).
inline constexpr float kPlatformTop = 1.0f;
inline constexpr float kPlatformEdge = 2.2f;
/// The platform's width from its edge back (m).
inline constexpr float kPlatformWidth = 5.0f;
/// Half the length of a stop's spot (m): the front stops within this of the station's `at`.
inline constexpr float kStopSpotHalfLength = 2.0f;
/// The name of a stop's board, at the spot's far end.
inline constexpr const char* kStopBoard = "StopBoard";

/// Builds the root "StationModels" with one child per station of `route` along `path`.
tl::GameObject* buildStationModels(tl::Scene& scene, const RouteDef& route, const RoutePath& path);

} // namespace content::models
