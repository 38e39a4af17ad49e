#pragma once
/// Holds a fixed world orientation (forward along world +Z) whatever its parent does.
#include "engine/scene/Component.h"

namespace game {

class DummyLook : public tl::Behaviour<DummyLook> {
  public:
    void update() override;
};

} // namespace game
