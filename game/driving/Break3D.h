#pragma once
/// The cab's brake lever: brakes while a pointer holds it. It acts in the level controller's
/// update (DriveTurn), after the throttle lever.
#include "engine/scene/Component.h"
#include "game/driving/CabLevers.h"
#include "game/level/DriveRequests.h"
#include <optional>

namespace tl {
class Camera;
class Animator;
} // namespace tl

namespace game {

class Break3D : public tl::Behaviour<Break3D>, public DriveTurn {
  public:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void driveTurn() override;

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
