#pragma once
/// The cab view's look-around: turns its object by the look rates that TouchDragControll
/// writes, smoothly, inside yaw and pitch limits, and springs back to where it was built
/// looking when the finger lifts (if AutoReset).
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace game {

class SmoothMouseLook : public tl::Behaviour<SmoothMouseLook> {
  public:
    float sensitivity = 2.0f;    ///< copied into sensitivityAmt when the object is created
    float sensitivityAmt = 4.0f; ///< degrees per frame for a look rate of 1
    float SenXMult = 1.0f;
    float SenYMult = 1.0f;
    float minimumX = -360.0f, maximumX = 360.0f; ///< yaw limits, degrees
    float minimumY = -85.0f, maximumY = 85.0f;   ///< pitch limits, degrees
    float smoothSpeed = 0.35f;
    float rotationX = 0.0f, rotationY = 0.0f; ///< accumulated yaw and pitch, degrees
    float offsetX = 0.0f, offsetY = 0.0f;     ///< look rates per frame, from the drag
    bool AutoReset = false;

    static void describe(tl::Methods<SmoothMouseLook>& m);
    void awake() override;
    void update() override;

    /// With AutoReset: rates and angles to 0 and the rotation back to the original at once.
    void ResetRotation();
    /// The angle reduced modulo 360 keeping its sign, then clamped to min..max.
    static float ClampAngle(float angle, float min, float max);

    const glm::quat& originalRotationValue() const { return originalRotation; }

  private:
    glm::quat originalRotation{1, 0, 0, 0};
};

} // namespace game
