#pragma once
/// Looks at TargetLook every frame.
#include "engine/scene/Component.h"

namespace game {

class TestLookat : public tl::Behaviour<TestLookat> {
  public:
    tl::Ref<tl::GameObject> TargetLook;
    void update() override;
};

} // namespace game
