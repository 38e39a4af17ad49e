#pragma once
/// Route triggers the locomotive runs through: speed-limit zones and XP checkpoints (judged by
/// the locomotive's EngineCollision), the locomotive's contact handler that turns a strike on an
/// AI train into a crash and judges horn zones (CheckCollisions), and the scenery switch
/// CustomEnabler.
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class TrainController;

/// On a trigger tagged "SpeedZone": the limit that holds from here on.
class SpeedZone : public tl::Behaviour<SpeedZone> {
  public:
    int Limit = 100;                   ///< display units of speed
    tl::Ref<tl::GameObject> SpeedText; ///< optional: a TextMesh on the sign that shows Limit
    tl::Ref<tl::GameObject> Board;     ///< optional: the sign, a child of the zone until passed
    void start() override;
};

/// On the locomotive's collider: acts on "SpeedZone" and "XPTrigger" triggers, once each.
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

/// On the locomotive's collider: a contact with an AI train's body crashes the level; staying in
/// a "HornZoneMain" trigger with the horn held rewards, leaving it unrewarded fines.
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

/// On a route trigger: swaps sets of scenery each time the locomotive enters.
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
