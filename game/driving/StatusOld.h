#pragma once
/// A flag that turns on when the component starts; nothing else.
#include "engine/scene/Component.h"

namespace game {

class StatusOld : public tl::Behaviour<StatusOld> {
  public:
    bool Active = false;
    void start() override { Active = true; }
};

} // namespace game
