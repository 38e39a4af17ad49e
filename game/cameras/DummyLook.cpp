/*
 * Writes the identity rotation (glm takes w first) in world space on each update, undoing any turn
 * inherited from a parent.
 */
#include "game/cameras/DummyLook.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

void DummyLook::update() {
    transform().setRotation(glm::quat(1, 0, 0, 0));
}

} // namespace game
