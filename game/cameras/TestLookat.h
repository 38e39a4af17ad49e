#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Looks at TargetLook every frame.
class TestLookat : public tl::Behaviour<TestLookat> {
  public:
    tl::Ref<tl::GameObject> TargetLook;
    void update() override;
};

} // namespace game
