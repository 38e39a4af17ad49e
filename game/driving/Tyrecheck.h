#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Sets a wheel's spin limit and the train layer settings; nothing else.
class Tyrecheck : public tl::Behaviour<Tyrecheck> {
  public:
    void start() override;
};

} // namespace game
