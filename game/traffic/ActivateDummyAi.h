#pragma once
/// Marks a dummy train's starter in the scene; it has no behaviour.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class ActivateDummyAi : public tl::Behaviour<ActivateDummyAi> {
  public:
    tl::Ref<tl::GameObject> ThisTrain;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
