#pragma once
/// On a route trigger: swaps sets of scenery each time the locomotive enters.
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class CustomEnabler : public tl::Behaviour<CustomEnabler> {
  public:
    std::vector<tl::Ref<tl::GameObject>> objsToEnable;
    std::vector<tl::Ref<tl::GameObject>> objsToDisable;
    void onTriggerEnter(tl::Collider& other) override;
};

/// Deactivates then activates the objects in order (an object in both lists ends active).
void swapObjects(const std::vector<tl::Ref<tl::GameObject>>& off,
                 const std::vector<tl::Ref<tl::GameObject>>& on);

} // namespace game
