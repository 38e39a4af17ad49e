/*
 * Reacts to the tagged triggers the locomotive runs into: a speed zone passes its limit to the
 * TrainController, and a checkpoint turns the current speed, limit and level into XP. The
 * controller is fetched in start(); while there is none, triggers are left untouched.
 */
#include "game/track/EngineCollision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Engine.h"
#include "game/core/Format.h"
#include "game/frontend/BGSoundManager.h"
#include "game/level/CamManager.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"
#include "game/track/SpeedZone.h"

namespace game {

// With a limit of 40, speed 41 still earns the reward and 42 brings -8; level 10 pays 5, level 11
// pays 10.
int EngineCollision::checkpointXP(int speed, int limit, int level) {
    if (speed > limit + 1) return kCheckpointFine;
    return level > 10 ? kCheckpointRewardLate : kCheckpointReward;
}

void EngineCollision::start() {
    Cont = TrainController::instance;
}

void EngineCollision::onTriggerEnter(tl::Collider& other) {
    TrainController* cont = Cont.get();
    tl::GameObject& zone = other.gameObject();
    if (!cont) return;
    if (zone.compareTag("SpeedZone")) {
        SpeedZone* speedZone = zone.getComponent<SpeedZone>();
        if (!speedZone) return;
        cont->updateSpeedLimit(speedZone->Limit);
        // The sign stays where it stands once its zone is gone.
        if (tl::GameObject* board = speedZone->Board.get())
            board->transform().setParent(nullptr, true);
    } else if (zone.compareTag("XPTrigger")) {
        cont->updateXP(checkpointXP(cont->Speed, cont->curSpeedLimit, cont->CurLevel));
    } else {
        return;
    }
    // Reached only by a trigger that was acted on; switching it off keeps it from counting twice.
    zone.setActive(false);
}

} // namespace game
