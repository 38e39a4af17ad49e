#include "game/driving/testmoveDummy.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

void testmoveDummy::start() {
    power = fullThrottleTorque(engine().prefs().getInt(keys::SelTrain));
    if (power < 80) engine().log().info("Power" + str(power));
    setTrainLayerCollisions(engine(), true);
    if (tl::Rigidbody* body = gameObject().getComponent<tl::Rigidbody>()) {
        body->setMaxAngularVelocity(50.0f);
        body->setAngularDrag(0.8f);
    }
}

void testmoveDummy::fixedUpdate() {
    if (tl::Rigidbody* body = gameObject().getComponent<tl::Rigidbody>()) {
        TrainSpeed = 10.0f;
        body->setMass(1.5f);
        body->setDrag(1.0f);
        body->addRelativeTorque(10.0f, 0.0f, 0.0f);
    }
}

} // namespace game
