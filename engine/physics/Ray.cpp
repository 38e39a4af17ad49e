/*
 * Turns a pixel on a perspective camera's screen into a world-space ray that starts on the near
 * plane.
 */
#include "engine/physics/Ray.h"

#include <cmath>

namespace tl {

Ray screenPointToRay(const CameraView& camera, const glm::vec2& screenPoint,
                     const glm::vec2& screenSize) {
    const glm::vec3 forward = camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // Negating the whole conjunction makes a NaN in any of these values count as degenerate too,
    // since comparisons with NaN are false.
    const bool degenerate =
        !(screenSize.x > 0.0f && screenSize.y > 0.0f && camera.aspect > 0.0f &&
          camera.verticalFieldOfView > 0.0f && camera.verticalFieldOfView < 180.0f);
    if (degenerate) return Ray{camera.position + forward * camera.nearClip, forward};

    // Maps pixels to -1..1 on each axis: x = 200 on a screen 800 wide gives 200 / 800 * 2 - 1 =
    // -0.5.
    const glm::vec2 ndc = screenPoint / screenSize * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(camera.verticalFieldOfView) * 0.5f);
    // Through the near plane at z = 1 in camera space, then scaled to the near clip distance.
    const glm::vec3 local(ndc.x * tanHalf * camera.aspect, ndc.y * tanHalf, 1.0f);
    const glm::vec3 direction = glm::normalize(camera.rotation * local);
    // Uses the unnormalized `local`, whose z is 1, so the origin lies at depth nearClip rather
    // than nearClip along the ray.
    return Ray{camera.position + camera.rotation * local * camera.nearClip, direction};
}

} // namespace tl
