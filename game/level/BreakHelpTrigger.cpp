/*
 * Calls `BreakHelper3D(true)` on the current level's `Scon` when an engine collider enters;
 * without a level or `Scon` nothing happens.
 */
#include "game/level/BreakHelpTrigger.h"

#include "game/driving/TrainSelfControll.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

void BreakHelpTrigger::onTriggerEnter(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    TrainController* level = TrainController::instance;
    if (level && level->Scon) level->Scon->BreakHelper3D(true);
}

} // namespace game
