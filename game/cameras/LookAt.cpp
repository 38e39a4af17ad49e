/*
 * Turns the object towards the target's current position on each update; while the reference is
 * empty, update spends the frame on takeTarget instead and aims from the next one, once a drive
 * with a body exists.
 */
#include "game/cameras/LookAt.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

void LookAt::takeTarget() {
    const TrainController* level = TrainController::instance;
    if (!level || !level->Scon) return;
    if (tl::Rigidbody* body = level->Scon->engineRb.get()) Traget = &body->gameObject();
}

void LookAt::start() {
    takeTarget();
}

void LookAt::update() {
    if (tl::GameObject* t = Traget.get())
        transform().lookAt(t->transform().position());
    else
        takeTarget();
}

} // namespace game
