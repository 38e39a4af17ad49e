#pragma once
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

} // namespace game
