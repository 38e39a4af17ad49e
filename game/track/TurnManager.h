#pragma once
/// Both branches of a junction exist; the one whose rail
/// colliders are enabled is the one the train takes. The player's request is held in
/// TrainController::LeftTurn / RightTurn, written by the turn slider (screen) or the turn lever
/// (cab), and read by each junction while the locomotive is inside its trigger.
#include "engine/scene/Component.h"

namespace game {

/// On the junction object with a box trigger: the first physics step in which the locomotive is
/// inside while a side is requested sets that branch and switches the trigger off for good.
class TurnManager : public tl::Behaviour<TurnManager> {
  public:
    tl::Ref<tl::GameObject> LeftTrack;  ///< root of the left branch's rail colliders
    tl::Ref<tl::GameObject> RightTrack; ///< root of the right branch's rail colliders
    bool DefaultLeft = true;            ///< the branch set at level start

    void start() override;
    void onTriggerStay(tl::Collider& other) override;
    /// The junction's trigger has been switched off by a choice.
    bool locked() const;
    /// Sets the junction again as at the level's start: the default branch, the trigger on.
    void rearm();

  private:
    void setBranch(bool left);
};

/// Enables (true) or disables every collider in the hierarchy under `root`, inactive ones too.
void setCollidersUnder(tl::GameObject* root, bool enabled);

} // namespace game
