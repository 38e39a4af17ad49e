#pragma once
/// The cab's 3D controls, touched through the driver's camera in the cab view: the throttle lever
/// (dragged up and down) and the brake lever (held). Each lever follows the one pointer (mouse or
/// finger) that pressed it until that pointer lifts, whatever other fingers do meanwhile.
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace tl {
class Camera;
class Animator;
} // namespace tl

namespace game {

class TrainController;

/// Finds what a press on the screen touches in the cab: the collider hit by the ray from the
/// driver's camera (only while that camera is showing), on the cab controls' layer.
tl::GameObject* cabControlUnderPointer(tl::Engine& engine, tl::Camera* driverCam,
                                       glm::vec2 screenPoint);
/// The camera tagged "DriverCam" of the train this object belongs to (active or not).
tl::Camera* findDriverCam(tl::GameObject& onTrain);
/// The pointer that went down on `control` (through `driverCam`) this frame, if one did.
std::optional<int> pressOnCabControl(tl::Engine& engine, tl::Camera* driverCam,
                                     const tl::GameObject& control);

class AccelLiver : public tl::Behaviour<AccelLiver> {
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
    void update() override;
    void onDisable() override;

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

class Break3D : public tl::Behaviour<Break3D> {
  public:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

    /// The lever pressed (by a finger, or the brake key): brakes until release().
    void press();
    /// The lever let go: the brake comes off.
    void release();
    bool pressed() const { return m_pressed; }

  private:
    /// The pointer holding the lever, when a finger holds it.
    std::optional<int> m_pointer;
    bool m_pressed = false;
    tl::Ref<TrainController> Controller;
    tl::Ref<tl::Animator> Anim;
    tl::Ref<tl::Camera> Cam;
    tl::Ref<TrainController> controller;
};

} // namespace game
