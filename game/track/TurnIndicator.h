#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace game {

/// Before a junction: flashes the HUD arrow of the way to go for 4 s.
class TurnIndicator : public tl::Behaviour<TurnIndicator> {
  public:
    bool isLeft = false;
    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
