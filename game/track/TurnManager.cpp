/*
 * Sets a junction by enabling the colliders of one branch and disabling those of the other. The
 * default branch holds from start() until an engine collider stays in the trigger while a turn is
 * requested. That choice disables the box trigger, whose enabled state is also what locked()
 * reads, until rearm().
 */
#include "game/track/TurnManager.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/driving/CabLevers.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

void setCollidersUnder(tl::GameObject* root, bool enabled) {
    if (!root) return;
    for (tl::Collider* c : root->getComponentsInChildren<tl::Collider>(true))
        c->setEnabled(enabled);
}

// ---- TurnManager ------------------------------------------------------------------------------

void TurnManager::setBranch(bool left) {
    // Disabling comes first, so a collider found under both roots ends enabled.
    setCollidersUnder((left ? RightTrack : LeftTrack).get(), false);
    setCollidersUnder((left ? LeftTrack : RightTrack).get(), true);
}

void TurnManager::start() {
    setBranch(DefaultLeft);
}

void TurnManager::rearm() {
    setBranch(DefaultLeft);
    if (tl::BoxCollider* trigger = gameObject().getComponent<tl::BoxCollider>())
        trigger->setEnabled(true);
}

bool TurnManager::locked() const {
    const tl::BoxCollider* trigger = gameObject().getComponent<tl::BoxCollider>();
    return trigger && !trigger->enabled();
}

void TurnManager::onTriggerStay(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    TrainController* level = TrainController::instance;
    if (!level) return;
    tl::BoxCollider* trigger = gameObject().getComponent<tl::BoxCollider>();
    // Both flags are tested in turn, so if both were set the right branch would win. With neither
    // set the trigger stays on and the next step asks again.
    if (level->LeftTurn) {
        setBranch(true);
        if (trigger) trigger->setEnabled(false);
    }
    if (level->RightTurn) {
        engine().log().info("TurnRight");
        setBranch(false);
        if (trigger) trigger->setEnabled(false);
    }
}

} // namespace game
