/*
 * Fines the locomotive the first time it enters the trigger, with a message and an XP loss through
 * the TrainController.
 */
#include "game/track/FineTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

void FineTrigger::onTriggerEnter(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    engine().log().info("SignalCrossed");
    if (TrainController* level = TrainController::instance) {
        level->ShowMsg(kMessage, true);
        level->updateXP(kFine);
    }
    // Removes this component alone, not its object, so the fine can't repeat.
    engine().destroy(this);
}

} // namespace game
