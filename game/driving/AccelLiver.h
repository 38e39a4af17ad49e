#pragma once
/// The cab's throttle lever, dragged up and down through the driver's camera. It acts in the
/// level controller's update (DriveTurn), after the slider's copy.
#include "engine/scene/Component.h"
#include "game/driving/CabLevers.h"
#include "game/level/DriveRequests.h"
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace tl {
class Camera;
} // namespace tl

namespace game {

class AccelLiver : public tl::Behaviour<AccelLiver>, public DriveTurn {
  public:
    /// Degrees the lever moves per frame while the finger is held beyond the dead zone.
    float speed = 0.1f;
    bool dragging = false;
    /// Pointer height now minus the reference height, in fractions of the screen height.
    float direction = 0.0f;
    float min = 0.0f, max = 40.0f; ///< the lever's angle range (degrees)
    float rotationX = 0.0f;
    float initRot = 0.0f;
    /// The lever's throttle fraction, rotationX / (max − min).
    static inline float AccelValue = 0.0f;
    /// The lever reacts; off while the screen slider is in use.
    static inline bool enabled = true;
    /// Fractions of the screen height the finger must move before the lever does.
    static constexpr float kDeadZone = 0.02f;

    static void describe(tl::Methods<AccelLiver>& m);
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void driveTurn() override;

    void RepositionLiver();
    /// Shows a throttle fraction (0..1) set without the lever, as the keyboard does: the lever
    /// turns toward it and AccelValue takes it. A drag in progress keeps the lever.
    void followThrottle(float fraction);
    /// The remainder of angle / 360 (keeping its sign), clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

  private:
    void turnToward(float angle, float factor);

    glm::vec3 rotationAxis{1, 0, 0};
    std::optional<int> m_held; ///< the pointer that pressed the lever, until it lifts
    float firstPos = 0.0f, curPos = 0.0f;
    float rot = 0.0f;
    glm::quat originalRotation{1, 0, 0, 0};
    tl::Ref<TrainController> Controller;
    tl::Ref<tl::Camera> Cam;
};

} // namespace game
