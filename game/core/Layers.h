#pragma once
/// The physics layers of the game's scenes. Trains set the collision settings between 0, 8 and
/// 10 themselves when they start (0 and 8, 8 and 10, 0 and 10 ignore each other), so route
/// triggers and the ground live on layers of their own that every train part meets.
namespace game::layers {

inline constexpr int kWorld = 0;     ///< scenery and platforms: trains pass through them
inline constexpr int kTriggers = 2;  ///< route trigger volumes
inline constexpr int kTrainBody = 8; ///< locomotives, coaches and AI trains
inline constexpr int kGround = 9;    ///< terrain tagged "Ground": what a derailed part falls onto
inline constexpr int kWheels = 10;   ///< wheel sets
inline constexpr int kCabControls = 11; ///< the cab's levers, picked by the driver's camera only
inline constexpr int kObstacles =
    12; ///< barricades: solid for train bodies, unlike the world layer

} // namespace game::layers
