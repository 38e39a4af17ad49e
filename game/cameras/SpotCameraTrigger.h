#pragma once
/// A route trigger that hands the picture to the trackside spot camera (enable) or gives it
/// back to the current view (not enable) when the locomotive passes. A pair covers a stretch.
#include "engine/scene/Component.h"

namespace game {

class SpotCameraTrigger : public tl::Behaviour<SpotCameraTrigger> {
  public:
    /// Where the spot camera stands; unset leaves it where it is.
    tl::Ref<tl::GameObject> Spot;
    bool enable = true;

    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
