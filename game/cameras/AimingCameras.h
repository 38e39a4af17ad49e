#pragma once
/// Small components that aim or hold cameras, and the marker types that scenes put on camera
/// objects so code can find them (they do nothing themselves).
#include "engine/scene/Component.h"
#include "game/cameras/CamController.h"

namespace game {

/// Rides with `Target`: when it starts, its object becomes a child of Target (keeping its
/// world placement).
class DriverView : public tl::Behaviour<DriverView, CamController> {
  public:
    tl::Ref<tl::GameObject> Target;
    void start() override;
};

/// Keeps looking at the player's locomotive body (the level controller's drive, engineRb),
/// picking it up again whenever the train changes.
class LookAt : public tl::Behaviour<LookAt> {
  public:
    void start() override;
    void update() override;

  private:
    void takeTarget();
    tl::Ref<tl::GameObject> Traget;
};

/// Looks at TargetLook every frame.
class TestLookat : public tl::Behaviour<TestLookat> {
  public:
    tl::Ref<tl::GameObject> TargetLook;
    void update() override;
};

/// Holds a fixed world orientation (forward along world +Z) whatever its parent does.
class DummyLook : public tl::Behaviour<DummyLook> {
  public:
    void update() override;
};

/// The menu camera's endless sway: a ping-pong rotate tween of 5 s after 2 s, to a yaw taken
/// from refPoint's local rotation.
class MenuCamMove : public tl::Behaviour<MenuCamMove> {
  public:
    tl::Ref<tl::GameObject> refPoint;
    void start() override;
};

/// Markers: the level-selection camera, the action camera, the map's camera rig.
class LSCamera : public tl::Behaviour<LSCamera> {};
class ActionCamera : public tl::Behaviour<ActionCamera> {};
class MapCamRotation : public tl::Behaviour<MapCamRotation> {};

} // namespace game
