#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace game {

/// Removes its whole object when the locomotive enters.
class TurnReset : public tl::Behaviour<TurnReset> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
