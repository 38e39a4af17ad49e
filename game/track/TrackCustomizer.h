#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace game {

/// On a route trigger: swaps sets of track objects each time the locomotive enters.
class TrackCustomizer : public tl::Behaviour<TrackCustomizer> {
  public:
    std::vector<tl::Ref<tl::GameObject>> TracksToDisable;
    std::vector<tl::Ref<tl::GameObject>> TracksToEnable;
    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
