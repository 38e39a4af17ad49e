/*
 * Checks each frame whether the locomotive has stopped in the spot, and reports either a wrong
 * station or an arrival to the level controller. BackActive plays no part in the decision.
 */
#include "game/level/ParkingSpot.h"

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"
#include "game/level/WrongStation.h"

namespace game {

void ParkingSpot::update() {
    if (!FrontActive) return;
    TrainController* level = TrainController::instance;
    if (!level || !level->Scon) return;
    // No accepted stop is remembered here, so the report repeats each frame while these conditions
    // hold.
    if (level->Scon->CurSpeed >= kStopSpeed || level->State == Gamestate::LevelFailed) return;
    if (isWrongStation) {
        level->WrongStation();
        return;
    }
    level->StationArrived(this);
    if (Chars) Chars->setActive(false);
}

} // namespace game
