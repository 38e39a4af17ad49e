/*
 * Drives one wheel's rigid body from the level controller at every physics step. start looks up
 * the controller and the body and sets the layer rules; fixedUpdate then takes one of three paths:
 * fixed torque for a custom AI wheel, rising drag while braking, or throttle torque with matching
 * drag. The freeze methods act on the same body when called by name, and what they set can be
 * overwritten by the next physics step.
 */
#include "game/driving/MoveTrain.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/core/Format.h"
#include "game/core/Layers.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

void MoveTrain::describe(tl::Methods<MoveTrain>& m) {
    m.add("FreezTrain", &MoveTrain::FreezTrain);
    m.add("unFreezTrain", &MoveTrain::unFreezTrain);
    m.add("LimitedFreez", &MoveTrain::LimitedFreez);
}

float MoveTrain::throttleDrag(float accel) {
    // Drag falls as the throttle opens: 4 at 0, 2.2 at 0.5 and about 0.44 at 0.99, then drops to 0
    // at exactly 1.
    return accel == 1.0f ? 0.0f : 2.0f * (2.0f - 1.8f * accel);
}

void MoveTrain::setTrainLayerCollisions(tl::Engine& engine, bool all) {
    auto& physics = engine.system<tl::PhysicsWorld>();
    using namespace layers;
    // True makes the two layers pass through each other and false lets them collide. Without
    // `all`, just this pair and the next are set and the wheel layers keep their settings.
    physics.ignoreLayerCollision(kWorld, kTrainBody, true);
    physics.ignoreLayerCollision(kTrainBody, kTrainBody, false);
    if (!all) return;
    physics.ignoreLayerCollision(kTrainBody, kWheels, true);
    physics.ignoreLayerCollision(kWorld, kWheels, true);
    physics.ignoreLayerCollision(kWheels, kWheels, false);
}

void MoveTrain::resetFlags() {
    TempBoolForSpeed = true;
    TempBoolForSpeed2 = false;
    TempBoolForSpeed3 = false;
}

void MoveTrain::start() {
    power = fullThrottleTorque(engine().prefs().getInt(keys::SelTrain));
    if (power < 80) engine().log().info("Power" + str(power));
    if (!isCustomAI)
        if (tl::GameObject* manager = engine().find(objects::kGameManager))
            Controller = manager->getComponent<TrainController>();
    rb = gameObject().getComponent<tl::Rigidbody>();
    resetFlags();
    if (tl::Rigidbody* body = rb.get()) {
        body->setMaxAngularVelocity(50.0f);
        body->setAngularDrag(0.8f);
    }
    setTrainLayerCollisions(engine(), true);
}

void MoveTrain::fixedUpdate() {
    tl::Rigidbody* body = rb.get();
    if (!body) return;
    if (isCustomAI) {
        TrainSpeed = 10.0f;
        body->setMass(1.5f);
        body->setDrag(1.0f);
        body->addRelativeTorque(10.0f, 0.0f, 0.0f);
        // Returns before the controller is needed, since start never looks one up for these
        // wheels.
        return;
    }
    TrainController* controller = Controller.get();
    if (!controller) return;
    if (controller->Breaking) {
        TrainSpeed = 0.0f;
        // Brake drag builds on whatever the throttle left, by 1.5 a second: from 4 (throttle
        // closed) it takes about 4 s to reach 10, from 0 (full throttle) nearly 7 s. Once it is at
        // 10 or more, mass and drag are left as they are.
        if (body->drag() < 10.0f) {
            body->setMass(10.0f);
            body->setDrag(body->drag() + 1.5f * engine().time().deltaTime());
            resetFlags();
        }
        return;
    }
    TrainSpeed = controller->Accel * static_cast<float>(power);
    if (body->mass() != 0.8f) body->setMass(0.8f);
    // Overwriting the drag here is also what releases the brake once Breaking clears.
    body->setDrag(throttleDrag(controller->Accel));
    // At or above top speed the wheel gets no torque, though TrainSpeed still holds the computed
    // value, such as 20 for half throttle with a power of 40.
    if (Scont && Scont->CurSpeed < Scont->MaxSpeed && CanDrive)
        body->addRelativeTorque(TrainSpeed, 0.0f, 0.0f);
}

void MoveTrain::remapReferences(const tl::CloneMap& map) {
    // Scont is a plain pointer, so a cloned wheel has to be pointed at its own train's component.
    Scont = map.map(Scont);
}

void MoveTrain::FreezTrain() {
    // rb is filled in start; the lookup lets a call that arrives earlier still find the body.
    if (tl::Rigidbody* body = rb ? rb.get() : gameObject().getComponent<tl::Rigidbody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
        // Only rotation is locked: the velocity is zeroed once, and later forces can still move
        // the body.
        body->setConstraints(tl::RigidbodyConstraints::FreezeRotation);
    }
}

void MoveTrain::unFreezTrain() {
    if (tl::Rigidbody* body = rb ? rb.get() : gameObject().getComponent<tl::Rigidbody>())
        body->setConstraints(tl::RigidbodyConstraints::None);
}

void MoveTrain::LimitedFreez() {
    if (tl::Rigidbody* body = rb ? rb.get() : gameObject().getComponent<tl::Rigidbody>()) {
        body->setDrag(10.0f);
        body->setAngularDrag(10.0f);
    }
}

} // namespace game
