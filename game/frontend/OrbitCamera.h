#pragma once
/// The garage's stage camera: it circles `target` as a finger drags across the screen and
/// coasts to a stop after the finger lifts. It starts with a small drift so the stage turns a
/// little on its own. In the garage mode it only turns about the vertical axis, within
/// −8 … 30 degrees of yaw, so the shown train always faces the player.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

class OrbitCamera : public tl::Behaviour<OrbitCamera> {
  public:
    /// The point the camera circles and looks at (scene data).
    tl::Ref<tl::GameObject> target;
    /// Metres from the target; measured from the scene's placement when the camera starts.
    float distance = 12.0f;
    /// Drag gains: degrees per viewport unit of drag velocity per metre of distance, × 0.05.
    float xSpeed = 600.0f;
    float ySpeed = 550.0f;
    /// Pitch limits, degrees (scene data).
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    /// Yaw and pitch, degrees.
    float x = 0.0f;
    float y = 0.0f;
    /// The pointer's position at the last frame of the drag, in viewport units (0..1).
    glm::vec3 IniialValue{0.0f};
    /// The drag velocity in viewport units per frame; it decays by 10 % a frame once released.
    glm::vec3 DiffValue{0.0f};
    /// A drag is in progress.
    bool Scroller = false;
    /// The garage mode: yaw only, clamped to −8 … 30 degrees (scene data).
    bool TrainSelection = false;

    /// Least and greatest yaw of the garage mode, degrees.
    static constexpr float kGarageYawMin = -8.0f;
    static constexpr float kGarageYawMax = 30.0f;

    void start() override;
    void lateUpdate() override;

    /// Adds 360 to an angle below −360, takes 360 off one above 360, then clamps to min … max.
    static float ClampAngle(float angle, float min, float max);

  private:
    /// Fingers on the screen this frame; the mouse counts as one finger while it is held or
    /// released this frame.
    int contacts() const;
};

} // namespace game
