#pragma once
/// The boards that tell the driver a station is not one of this train's stops: a red "NO STOP"
/// board on the right of the line before the platform and another on the platform at its start,
/// each with the station's name. Stopping at such a station loses the level, so the warning must be
/// plain in the cab view long before the platform.
#include <string>

namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace content {
struct StationDef;
class RoutePath;
} // namespace content

namespace content::models {

/// Name of each board object; the boards are children of the station's object.
inline constexpr const char* kNoStopBoard = "NoStopBoard";
/// Metres before the platform's start the first board stands.
inline constexpr double kNoStopWarning = 120.0;

/// Builds the boards of the wrong station `station` (its level object) along `path`.
void buildNoStopBoards(tl::Scene& scene, tl::GameObject& station, const RoutePath& path,
                       const StationDef& def);

} // namespace content::models
