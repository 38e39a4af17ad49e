#pragma once
/// On the barrier trigger, a child of the crossing: asks its parent to close the arms.
#include "engine/scene/Component.h"

namespace game {

class HornZoneEnebler : public tl::Behaviour<HornZoneEnebler> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
