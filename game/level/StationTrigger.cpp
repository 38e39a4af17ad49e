/*
 * Passes the locomotive's entry and exit to the level controller: entry hides the camera button
 * and switches to the drive view, exit brings back the button but leaves the view alone.
 */
#include "game/level/StationTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

void StationTrigger::onTriggerEnter(tl::Collider& other) {
    if (isEngineCollider(other) && TrainController::instance) TrainController::instance->LockCam();
}

void StationTrigger::onTriggerExit(tl::Collider& other) {
    if (isEngineCollider(other) && TrainController::instance)
        TrainController::instance->UnlockCam();
}

} // namespace game
