#pragma once
/// On the locomotive's collider: a contact with an AI train's body crashes the level; staying in
/// a "HornZoneMain" trigger with the horn held rewards, leaving it unrewarded fines.
#include "engine/scene/Component.h"

namespace game {

class CheckCollisions : public tl::Behaviour<CheckCollisions> {
  public:
    static constexpr int kHornReward = 250;
    static constexpr int kHornFine = -100;
    /// Game seconds from the crash to the fail scene, while the crash shot plays.
    static constexpr float kFailDelay = 1.0f;

    static void describe(tl::Methods<CheckCollisions>& m) { m.add("fail", &CheckCollisions::fail); }
    void onCollisionEnter(const tl::Collision& col) override;
    void onTriggerStay(tl::Collider& other) override;
    void onTriggerExit(tl::Collider& other) override;
    void fail();
};

} // namespace game
