#pragma once
/// Level crossings: two barrier arms that close when the locomotive reaches the barrier
/// trigger, and the horn zone ("HornZoneMain") that the locomotive's CheckCollisions judges.
#include "engine/scene/Component.h"

namespace game {

/// On the crossing object: owns the arms.
class HornZone : public tl::Behaviour<HornZone> {
  public:
    tl::Ref<tl::GameObject> Gate1;
    tl::Ref<tl::GameObject> Gate2;
    static constexpr float kCloseSeconds = 5.0f;

    static void describe(tl::Methods<HornZone>& m) { m.add("CloseGates", &HornZone::CloseGates); }
    /// Both arms turn to world z 0°; they never open again.
    void CloseGates();
};

/// On the barrier trigger, a child of the crossing: asks its parent to close the arms.
class HornZoneEnebler : public tl::Behaviour<HornZoneEnebler> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
};

/// Marks the horn-zone trigger; the locomotive knows it by its object's name "HornZoneMain".
class HornZoneMainTrigger : public tl::Behaviour<HornZoneMainTrigger> {};

} // namespace game
