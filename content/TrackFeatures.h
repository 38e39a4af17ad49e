#pragma once
/// Builds a route's track features into a level scene: speed-limit boards and their zones, XP
/// checkpoints, signals, level crossings, junctions with their branches and turn indicators,
/// save points, the turn controls, and the locomotive's own handlers for them.
namespace tl {
class Scene;
class RailPiece;
} // namespace tl

namespace content {

struct RouteDef;
class RoutePath;

/// Call after the controller, its HUD and the trains exist. `mainLine` is the piece the trains
/// start on; with junctions it is cut at the first one and the line goes on in further pieces.
void buildTrackFeatures(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                        tl::RailPiece& mainLine);

} // namespace content
