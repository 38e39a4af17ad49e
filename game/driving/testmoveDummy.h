#pragma once
#include "engine/scene/Component.h"
#include "game/driving/MoveTrain.h"

namespace game {

/// A test wheel with MoveTrain's fields and answers that always drives like an AI wheel.
class testmoveDummy : public tl::Behaviour<testmoveDummy, MoveTrain> {
  public:
    void start() override;
    void fixedUpdate() override;
};

} // namespace game
