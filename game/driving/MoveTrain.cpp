#include "game/driving/MoveTrain.h"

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

void MoveTrain::describe(tl::Methods<MoveTrain>& m) {
    m.add("FreezTrain", &MoveTrain::FreezTrain);
    m.add("unFreezTrain", &MoveTrain::unFreezTrain);
    m.add("LimitedFreez", &MoveTrain::LimitedFreez);
}

float MoveTrain::throttleDrag(float accel) {
    return accel == 1.0f ? 0.0f : 2.0f * (2.0f - 1.8f * accel);
}

void MoveTrain::setTrainLayerCollisions(tl::Engine& engine, bool all) {
    auto& physics = engine.system<tl::PhysicsWorld>();
    physics.ignoreLayerCollision(0, 8, true);
    physics.ignoreLayerCollision(8, 8, false);
    if (!all) return;
    physics.ignoreLayerCollision(8, 10, true);
    physics.ignoreLayerCollision(0, 10, true);
    physics.ignoreLayerCollision(10, 10, false);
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
        if (tl::GameObject* manager = engine().find("GameManager"))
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
        return;
    }
    TrainController* controller = Controller.get();
    if (!controller) return;
    if (controller->Breaking) {
        TrainSpeed = 0.0f;
        if (body->drag() < 10.0f) {
            body->setMass(10.0f);
            body->setDrag(body->drag() + 1.5f * engine().time().deltaTime());
            resetFlags();
        }
        return;
    }
    TrainSpeed = controller->Accel * static_cast<float>(power);
    if (body->mass() != 0.8f) body->setMass(0.8f);
    body->setDrag(throttleDrag(controller->Accel));
    if (Scont && Scont->CurSpeed < Scont->MaxSpeed && CanDrive)
        body->addRelativeTorque(TrainSpeed, 0.0f, 0.0f);
}

void MoveTrain::remapReferences(const tl::CloneMap& map) {
    Scont = map.map(Scont);
}

void MoveTrain::FreezTrain() {
    if (tl::Rigidbody* body = rb ? rb.get() : gameObject().getComponent<tl::Rigidbody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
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

void Tyrecheck::start() {
    if (tl::Rigidbody* body = gameObject().getComponent<tl::Rigidbody>())
        body->setMaxAngularVelocity(50.0f);
    MoveTrain::setTrainLayerCollisions(engine(), false);
}

void TrainMoveTest::describe(tl::Methods<TrainMoveTest>& m) {
    m.add("MoveTrainNow", &TrainMoveTest::MoveTrainNow);
}

void TrainMoveTest::start() {
    if (Level < 0 || static_cast<std::size_t>(Level) >= AllPaths.size() ||
        !AllPaths[static_cast<std::size_t>(Level)])
        return;
    Path.clear();
    for (tl::GameObject* point : AllPaths[static_cast<std::size_t>(Level)]->children())
        Path.emplace_back(point);
    if (Path.empty()) return;
    transform().setPosition(Path.front()->transform().position());
    invoke("MoveTrainNow", 0.2f);
}

void TrainMoveTest::MoveTrainNow() {
    std::vector<glm::vec3> points;
    for (auto& p : Path)
        if (p) points.push_back(p->transform().position());
    if (points.size() < 2) return;
    tl::tweenPath(gameObject(), points, 2.0f).setEase(tl::Ease::InOutSine).setOrientToPath();
}

} // namespace game
