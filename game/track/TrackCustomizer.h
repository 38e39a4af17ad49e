#pragma once
/// On a route trigger: swaps sets of track objects each time the locomotive enters.
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class TrackCustomizer : public tl::Behaviour<TrackCustomizer> {
  public:
    std::vector<tl::Ref<tl::GameObject>> TracksToDisable;
    std::vector<tl::Ref<tl::GameObject>> TracksToEnable;
    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
