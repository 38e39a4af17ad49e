#pragma once
/// Builds a player's train from its table entry: a locomotive and coaches made of rigid bodies
/// and driven wheel sets held on the rails, with the doors, passengers, view cameras and the
/// action camera with its two camera paths. docs/trains.md has the figures.
namespace tl {
class Scene;
class GameObject;
class RailPiece;
} // namespace tl

namespace content {

struct TrainDef;

/// Wheel radius of every player's train (metres): torque over it gives the pulling force, and
/// with the wheels' spin limit of 50 rad/s it caps the speed at 25 m/s.
inline constexpr float kWheelRadius = 0.5f;
/// Metres between the cars of a train.
inline constexpr float kCarGap = 1.2f;
/// Height of a car's collider centre above the rail head (metres).
inline constexpr float kCarBodyHeight = 2.1f;
/// Passengers that board at each stop.
inline constexpr int kTrainPassengers = 4;

/// The train, inactive, as a child of `parent`, standing with its front `startDistance` metres
/// along `track`. Its root is named "Train" + number.
tl::GameObject* buildTrain(tl::Scene& scene, tl::GameObject* parent, const TrainDef& def,
                           tl::RailPiece& track, float startDistance);

/// Where a passenger waits and walks, in the frame of the first coach (metres; +z forward,
/// −x towards the platform): the same places the stations' waiting figures use.
struct PassengerPlace {
    float waitX, waitZ; ///< on the platform
    float doorZ;        ///< the door they board by
};
PassengerPlace passengerPlace(int index);
/// Metres from the locomotive's front back to the first coach's centre.
float firstCoachOffset(const TrainDef& def);

} // namespace content
