#pragma once
/// Rays for queries, and the ray through a screen point of a perspective camera.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tl {

struct Ray {
    glm::vec3 origin{0.0f};
    /// Unit direction.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 pointAt(float distance) const { return origin + direction * distance; }
};

/// The perspective a ray through the screen is built from. The camera looks along its local +Z
/// with +Y up.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Vertical field of view, degrees, in (0, 180).
    float verticalFieldOfView = 60.0f;
    /// Width over height of the view.
    float aspect = 16.0f / 10.0f;
    /// Distance of the near clipping plane (metres); the ray starts there.
    float nearClip = 0.3f;
};

/// The ray from the camera through a screen point given in pixels, with the origin at the
/// bottom-left corner of a screen of `screenSize` pixels. Points outside the screen give rays
/// outside the view. A degenerate view (non-positive size, field of view or aspect) gives the
/// camera's forward ray.
Ray screenPointToRay(const CameraView& camera, const glm::vec2& screenPoint,
                     const glm::vec2& screenSize);

} // namespace tl
