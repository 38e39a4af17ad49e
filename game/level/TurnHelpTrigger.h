#pragma once
/// A route trigger volume that shows the cab's 3D turn mark when the locomotive enters it.
#include "engine/scene/Component.h"

namespace game {

class TurnHelpTrigger : public tl::Behaviour<TurnHelpTrigger> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
