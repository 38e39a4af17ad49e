/*
 * Picks the camera to draw through and builds its view and projection matrices, which the screen
 * position of a world point is then worked out from.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Engine.h"

namespace tl {

Camera* Camera::current(Engine& engine) {
    Camera* best = nullptr;
    // The strict comparison keeps the first found among equal depths.
    for (Camera* c : engine.findObjectsOfType<Camera>())
        if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

glm::mat4 Camera::viewMatrix() const {
    // The camera's rigid placement, without scale: a scaled parent must not zoom the view.
    const glm::mat4 rotation = glm::mat4_cast(transform().rotation());
    glm::mat4 placement = rotation;
    placement[3] = glm::vec4(transform().position(), 1.0f);
    // Applied after the inverse: a point 5 m ahead is at z = +5 in the camera's axes and becomes
    // -5, as the glm projections expect.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flipZ * glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return projectionMatrix(aspect, 0.0f);
}

glm::mat4 Camera::projectionMatrix(float aspect, float drawDistance) const {
    aspect = std::max(aspect, 1e-4f);
    const float nearZ = std::max(nearClip, 1e-4f);
    const float far = drawDistance > 0.0f ? std::min(farClip, drawDistance) : farClip;
    // Far must stay beyond near, or the projection would divide by zero.
    const float farZ = std::max(far, nearZ * 1.001f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearZ, farZ);
    }
    const float fov = glm::radians(std::clamp(fieldOfView, 0.1f, 179.0f));
    return glm::perspective(fov, aspect, nearZ, farZ);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, glm::vec2 screen) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(screen.x / std::max(screen.y, 1.0f)) * eye;
    // For a perspective view w is 0 in the camera's own plane, so the divisor is kept off zero.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return glm::vec3((ndc * 0.5f + 0.5f) * screen, -eye.z);
}

} // namespace tl
