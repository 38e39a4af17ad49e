#pragma once
/// Keeps its object alive across scene loads from the moment it is created, with the rest of
/// its hierarchy from the root down: the start scene's services sit on such objects.
#include "engine/scene/Component.h"

namespace game {

class KeepAlive : public tl::Behaviour<KeepAlive> {
  public:
    void awake() override;
};

} // namespace game
