#pragma once
/// The railway itself: two rails, concrete sleepers and a ballast bed along the track's centre
/// line. Rails and ballast are merged into one mesh per stretch (culled stretch by stretch);
/// the sleepers are one shared mesh, drawn instanced.
#include <string>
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

/// How a stretch of track is laid.
struct TrackLook {
    std::string name = "TrackModel";
    /// Metres the ballast and sleepers lie below the usual, so that where two beds meet (a
    /// track joining or crossing the main line) the main line's shows and neither flickers.
    float bedDrop = 0.0f;
    /// The rails alone, for where they run over another track's bed.
    bool railsOnly = false;
    /// Metres of track per merged mesh of rails and ballast: each is one draw, culled whole.
    float stretch = 150.0f;
};

/// Builds the root `look.name` along `centreLine` (world metres at rail-head height, ≥ 2
/// points): children "TrackStretch" (rails + ballast) and "Sleeper" objects.
tl::GameObject* buildTrackModel(tl::Scene& scene, const std::vector<glm::vec3>& centreLine,
                                const TrackLook& look = {});

} // namespace content::models
