#pragma once
/// A test wheel: MoveTrain's fields and message answers, driven every physics step like a wheel
/// of a train that is not the player's (a fixed torque, no controller).
#include "engine/scene/Component.h"
#include "game/driving/MoveTrain.h"

namespace game {

class testmoveDummy : public tl::Behaviour<testmoveDummy, MoveTrain> {
  public:
    /// MoveTrain's start as a wheel of another train: it looks for no controller.
    void start() override;
};

} // namespace game
