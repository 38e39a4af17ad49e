#pragma once
/// Removes its whole object when the locomotive enters.
#include "engine/scene/Component.h"

namespace game {

class TurnReset : public tl::Behaviour<TurnReset> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
