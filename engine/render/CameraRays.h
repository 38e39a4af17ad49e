#pragma once
/// Between a camera's view and the screen: the ray through a screen point (for picking things
/// in the world with a finger) and the screen point of a world position.
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"

namespace tl {

class Camera;

/// The ray from the camera through a screen point (pixels, origin bottom-left).
Ray cameraRay(const Camera& camera, glm::vec2 screenPoint, glm::vec2 screenSize);
/// Where a world point shows on the screen (pixels, origin bottom-left); nothing when it lies
/// behind the camera.
std::optional<glm::vec2> worldToScreen(const Camera& camera, const glm::vec3& world,
                                       glm::vec2 screenSize);

} // namespace tl
