/*
 * Turns the object to face the target's current position on each update, and leaves its rotation
 * alone while no target is set.
 */
#include "game/cameras/TestLookat.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

void TestLookat::update() {
    if (tl::GameObject* t = TargetLook.get()) transform().lookAt(t->transform().position());
}

} // namespace game
