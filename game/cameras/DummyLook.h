#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Holds a fixed world orientation (forward along world +Z) whatever its parent does.
class DummyLook : public tl::Behaviour<DummyLook> {
  public:
    void update() override;
};

} // namespace game
