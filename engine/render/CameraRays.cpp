/*
 * Converts between screen pixels and world space, taking position and rotation from the camera's
 * object and the lens values from the camera itself. A screen height of zero gives an aspect of 1
 * instead of a division by zero.
 */
#include "engine/render/CameraRays.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace tl {

Ray cameraRay(const Camera& camera, glm::vec2 screenPoint, glm::vec2 screenSize) {
    const Transform& t = camera.gameObject().transform();
    CameraView view;
    view.position = t.position();
    view.rotation = t.rotation();
    view.verticalFieldOfView = camera.fieldOfView;
    view.aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    view.nearClip = camera.nearClip;
    return screenPointToRay(view, screenPoint, screenSize);
}

std::optional<glm::vec2> worldToScreen(const Camera& camera, const glm::vec3& world,
                                       glm::vec2 screenSize) {
    const Transform& t = camera.gameObject().transform();
    const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    // Depth is divided by below, so points behind the camera or almost level with it stop here.
    if (local.z <= 1e-4f) return std::nullopt;
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) / 2.0f);
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    const float ndcX = local.x / (local.z * tanHalf * aspect);
    const float ndcY = local.y / (local.z * tanHalf);
    // With a width of 800, ndcX 0 gives 400 and 0.5 gives 600; points outside the view are not
    // clamped.
    return glm::vec2((ndcX + 1.0f) * 0.5f * screenSize.x, (ndcY + 1.0f) * 0.5f * screenSize.y);
}

} // namespace tl
