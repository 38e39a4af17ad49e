#pragma once
/// The railway itself: two rails, concrete sleepers and a ballast bed along the track's centre
/// line. Rails and ballast are merged into one mesh per stretch (culled stretch by stretch);
/// the sleepers are one shared mesh, drawn instanced.
#include <vector>

#include <glm/glm.hpp>

namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace content::models {

/// Metres between sleeper centres.
inline constexpr float kSleeperSpacing = 0.65f;
/// Metres from the centre line to each rail's centre (standard gauge plus the head).
inline constexpr float kRailOffset = 0.7525f;

/// Builds the root "TrackModel" along `centreLine` (world metres at rail-head height, ≥ 2
/// points): children "TrackStretch" (rails + ballast) and "Sleeper" objects.
tl::GameObject* buildTrackModel(tl::Scene& scene, const std::vector<glm::vec3>& centreLine);

} // namespace content::models
