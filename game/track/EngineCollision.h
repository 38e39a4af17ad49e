#pragma once
/// On the locomotive's collider: acts on "SpeedZone" and "XPTrigger" triggers, once each.
#include "engine/scene/Component.h"

namespace game {

class TrainController;

class EngineCollision : public tl::Behaviour<EngineCollision> {
  public:
    /// XP of a checkpoint passed at most one unit over the limit, up to level 10 / from 11 on.
    static constexpr int kCheckpointReward = 5;
    static constexpr int kCheckpointRewardLate = 10;
    static constexpr int kCheckpointFine = -8;

    /// The XP a checkpoint gives at this speed, limit and level (both speeds in display units).
    static int checkpointXP(int speed, int limit, int level);

    void start() override;
    void onTriggerEnter(tl::Collider& other) override;

  private:
    tl::Ref<TrainController> Cont;
};

} // namespace game
