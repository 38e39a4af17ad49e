#pragma once
/// Scene data only: a brake limit that nothing reads.
#include "engine/scene/Component.h"

namespace game {

class BrakeScript : public tl::Behaviour<BrakeScript> {
  public:
    int BrakeLimitValue = 0;
};

} // namespace game
