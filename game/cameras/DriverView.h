#pragma once
/// Rides with `Target`: when it starts, its object becomes a child of Target (keeping its
/// world placement).
#include "engine/scene/Component.h"
#include "game/cameras/CamController.h"

namespace game {

class DriverView : public tl::Behaviour<DriverView, CamController> {
  public:
    tl::Ref<tl::GameObject> Target;
    void start() override;
};

} // namespace game
