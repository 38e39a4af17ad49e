#pragma once
/// Sets a wheel's spin limit and the train layer settings; nothing else.
#include "engine/scene/Component.h"

namespace game {

class Tyrecheck : public tl::Behaviour<Tyrecheck> {
  public:
    void start() override;
};

} // namespace game
