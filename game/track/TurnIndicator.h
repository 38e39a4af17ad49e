#pragma once
/// Before a junction: flashes the HUD arrow of the way to go for 4 s.
#include "engine/scene/Component.h"

namespace game {

class TurnIndicator : public tl::Behaviour<TurnIndicator> {
  public:
    bool isLeft = false;
    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
