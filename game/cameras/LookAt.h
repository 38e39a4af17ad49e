#pragma once
/// Keeps looking at the player's locomotive body (the level controller's drive, engineRb),
/// picking it up again whenever the train changes.
#include "engine/scene/Component.h"

namespace game {

class LookAt : public tl::Behaviour<LookAt> {
  public:
    void start() override;
    void update() override;

  private:
    void takeTarget();
    tl::Ref<tl::GameObject> Traget;
};

} // namespace game
