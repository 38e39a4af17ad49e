#pragma once
/// The controllers of a train's five view cameras: the cab camera looks around by drags and
/// springs back, the orbit camera turns around the locomotive with inertia, the trackside
/// camera keeps the locomotive in the picture. The end and cab-side cameras ride on the train.
#include <array>

#include "engine/base/Ref.h"

namespace tl {
class GameObject;
class Scene;
} // namespace tl

namespace content {

/// `views` indexed by CamView; `locomotive` is what the orbit turns around.
void addViewCameraControls(const std::array<tl::Ref<tl::GameObject>, 5>& views,
                           tl::GameObject& locomotive);

/// Marks the level's on-screen driving controls, so that a drag that starts on one holds
/// TrainController::mouseOverUI and leaves the look and orbit cameras alone.
void markControlsForCameras(tl::Scene& s);

} // namespace content
