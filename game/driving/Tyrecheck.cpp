/*
 * Prepares a wheel once at start: it caps the spin of the object's rigid body, if there is one,
 * and switches the train layer collisions through MoveTrain, which happens with or without a body.
 */
#include "game/driving/Tyrecheck.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"
#include "game/driving/MoveTrain.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

void Tyrecheck::start() {
    if (tl::Rigidbody* body = gameObject().getComponent<tl::Rigidbody>())
        body->setMaxAngularVelocity(50.0f);
    MoveTrain::setTrainLayerCollisions(engine(), false);
}

} // namespace game
