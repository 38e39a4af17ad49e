#pragma once
/// A camera: a view into the scene from its object's placement. The renderer draws through the
/// enabled camera of the highest depth whose object is active; the game switches views by
/// activating and deactivating camera objects and enabling cameras.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace tl {

class Camera : public Behaviour<Camera> {
  public:
    float fieldOfView = 60.0f; ///< vertical, degrees
    float nearClip = 0.3f;     ///< metres
    float farClip = 2000.0f;   ///< metres
    bool orthographic = false;
    float orthographicSize = 5.0f; ///< half the view's height in metres
    float depth = 0.0f;            ///< the highest depth among the enabled cameras is drawn
    glm::vec4 clearColor{0.55f, 0.7f, 0.9f, 1.0f};

    /// The camera the screen shows now: enabled, active, highest depth (the first of equals); null
    /// when none is.
    static Camera* current(Engine& engine);

    /// World to the drawing API's eye space (right-handed, looking down −Z): the engine's
    /// left-handed axes are turned over here, once, so nothing else converts.
    glm::mat4 viewMatrix() const;
    /// Eye space to clip space for a view of `aspect` = width / height (> 0).
    glm::mat4 projectionMatrix(float aspect) const;
    /// The same with the far clip brought in to `drawDistance` metres when that is nearer
    /// (0 or less leaves it).
    glm::mat4 projectionMatrix(float aspect, float drawDistance) const;
    /// Where a world point shows on a screen of `screenPixels`: x, y in pixels from the
    /// bottom-left corner, z the distance in front of the camera in metres (negative behind).
    glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::vec2 screenPixels) const;
};

} // namespace tl
