#pragma once
/// What the cab's 3D controls share (the throttle lever, `AccelLiver`, and the brake lever,
/// `Break3D`): they are touched through the driver's camera in the cab view, and each follows
/// the one pointer (mouse or finger) that pressed it until that pointer lifts, whatever other
/// fingers do meanwhile.
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace tl {
class Camera;
class Animator;
} // namespace tl

namespace game {

class TrainController;

/// Finds what a press on the screen touches in the cab: the collider hit by the ray from the
/// driver's camera (only while that camera is showing), on the cab controls' layer.
tl::GameObject* cabControlUnderPointer(tl::Engine& engine, tl::Camera* driverCam,
                                       glm::vec2 screenPoint);

/// The camera tagged "DriverCam" of the train this object belongs to (active or not).
tl::Camera* findDriverCam(tl::GameObject& onTrain);

/// The pointer that went down on `control` (through `driverCam`) this frame, if one did.
std::optional<int> pressOnCabControl(tl::Engine& engine, tl::Camera* driverCam,
                                     const tl::GameObject& control);

/// The level controller on "GameManager", or null outside a level.
TrainController* levelController(tl::Engine& engine);

} // namespace game
