#pragma once
/// A route trigger volume that shows the cab's 3D brake mark when the locomotive enters it.
#include "engine/scene/Component.h"

namespace game {

class BreakHelpTrigger : public tl::Behaviour<BreakHelpTrigger> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
