#pragma once
/// Orbits its object around `target` by pointer drags: the drag turns yaw and pitch while the
/// finger is down, and the yaw coasts on after release, slowing by 6% a frame. Runs after all
/// other frame work, so it sees the target where this frame left it.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "game/cameras/CamController.h"

namespace tl {
class Transform;
class Rigidbody;
} // namespace tl

namespace game {

class MouseorbitImproved : public tl::Behaviour<MouseorbitImproved, CamController> {
  public:
    tl::Ref<tl::GameObject> target;
    /// Orbit radius (metres) and drag gain; a negative radius puts the camera behind the
    /// target's forward direction, with positive pitch above it.
    float distance = 5.0f;
    float xSpeed = 120.0f, ySpeed = 120.0f;
    float yMinLimit = -20.0f, yMaxLimit = 80.0f; ///< pitch, degrees
    glm::vec3 IniialValue{0.0f};                 ///< last pointer position, viewport units
    glm::vec3 DiffValue{0.0f}; ///< smoothed pointer movement per frame, viewport units
    bool Scroller = false;     ///< the pointer is dragging the orbit
    bool CanMove = false;

    void start() override;
    void lateUpdate() override;

    /// Adds 360 below -360, takes 360 above 360, then clamps to min..max.
    static float ClampAngle(float angle, float min, float max);

    /// Orbit yaw relative to the target's heading, and pitch; degrees.
    float yaw() const { return x; }
    float pitch() const { return y; }

  private:
    float x = 0.0f, y = 0.0f;
};

} // namespace game
