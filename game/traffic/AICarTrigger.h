#pragma once
/// Activates its `Cars` and restarts their paths when the locomotive enters.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class AICarTrigger : public tl::Behaviour<AICarTrigger> {
  public:
    std::vector<tl::Ref<tl::GameObject>> Cars;

    void onTriggerEnter(tl::Collider& other) override;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
