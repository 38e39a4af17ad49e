#pragma once
/// The lineside furniture the driver reads: signals (a post with a two-lamp head and a
/// semaphore arm) and level crossings (barrier arms, warning-light masts, the road with its
/// markings). Every part is a shared mesh, so all the signals and crossings of a level draw in
/// a handful of instanced calls; only each crossing's road and its markings, which follow the
/// land, are their own.
#include <functional>
#include <vector>

namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace content {
struct RouteDef;
}

namespace content::models {

/// The moving and switching parts of a signal's model.
struct SignalParts {
    tl::GameObject* redLight = nullptr;   ///< the lit red lamp, top of the head
    tl::GameObject* greenLight = nullptr; ///< the lit green lamp, bottom of the head
    tl::GameObject* arm = nullptr;        ///< turns about its own z: 0° stop, 90° clear
};

/// Heights on a signal post, metres above the rail head.
inline constexpr float kSignalRedHeight = 4.35f;
inline constexpr float kSignalGreenHeight = 3.75f;
inline constexpr float kSignalArmHeight = 5.3f;

/// Builds the model on `post` (an object standing beside the line, facing along it; the driver
/// comes from behind it). The head faces the driver; unlit lenses stay visible and dark. The
/// arm reaches away from the track: `leftSide` says which side the post stands on. The lit
/// lamps are returned inactive.
SignalParts buildSignalModel(tl::Scene& scene, tl::GameObject& post, bool leftSide);

/// The moving and switching parts of a level crossing's model.
struct CrossingParts {
    tl::GameObject* gate1 = nullptr; ///< the arm on the left of the track
    tl::GameObject* gate2 = nullptr; ///< the arm on the right
    /// The warning lamps lit in turns: each set flashes while the other is dark.
    std::vector<tl::GameObject*> lampsA, lampsB;
};

/// Half the width of a crossing's road, metres: the road runs along the crossing's x.
inline constexpr float kCrossingRoadHalfWidth = 3.0f;
/// A barrier's pivot: this far from the track's centre along the road, and just outside the
/// road's edge along the track.
inline constexpr float kBarrierFromTrack = 4.2f;
inline constexpr float kBarrierPivotHeight = 1.0f;

/// The tracks a crossing's road goes over: metres from the main line's centre to the centre of
/// the outermost track on its left and on its right (0 where the main line is the outermost).
struct TracksAcross {
    float left = 0.0f, right = 0.0f;
};

/// The neighbouring tracks of the route's AI trains that run beside the main line at `at`.
TracksAcross tracksAcross(const RouteDef& route, double at);

/// Builds the barriers and warning lights on `crossing` (an object on the main line's centre
/// line facing along it, so the road runs along its x). Each arm stands beside the outermost
/// track on its own side of the road and, lowered (z 0°), lies across the whole road; it is
/// returned raised (z 90°). The lamps are returned inactive.
CrossingParts buildCrossingModel(tl::Scene& scene, tl::GameObject& crossing, TracksAcross tracks);

/// Lays the crossing's road, in the crossing's own coordinates: `groundAt(x, z)` gives the
/// land's height at a world point. It climbs from the fields to the rail head over the tracks
/// and down again, with edge lines, a dashed centre line and stop lines before the barriers.
/// The surface ("CrossingRoad") is drawn in the level's "Asphalt" material, where the road
/// cars find the roads they drive on; the deck and the paint are "CrossingMarkings".
void buildCrossingRoad(tl::Scene& scene, tl::GameObject& crossing, TracksAcross tracks,
                       const std::function<float(float x, float z)>& groundAt, bool snow);

} // namespace content::models
