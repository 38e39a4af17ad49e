/*
 * Runs the AI and dummy trains from trigger to movement. An Activator shows a train and broadcasts
 * StartTrain, which the wheel and dummy movers register by name in describe and answer by setting
 * CanMove; their updates return early until that flag is true. Wheels push a physics body with
 * torque, while dummy trains and MoveAiTrain change the transform directly. MoveAiTrain does not
 * listen for the message: it moves while a stored preference is 0.
 */
#include "game/traffic/AiTrains.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/driving/MoveTrain.h"
#include "game/level/StationStops.h"
#include "game/traffic/RoadTraffic.h"

namespace game {

namespace {

// A signal that is unset or inactive gets no message, and the message is not kept for when it
// becomes active.
void sendToSignal(const tl::Ref<tl::GameObject>& signal, const char* message) {
    if (tl::GameObject* s = signal.get(); s && s->activeInHierarchy()) s->sendMessage(message);
}

void setCollidersEnabled(tl::GameObject& root, bool enabled) {
    for (tl::Collider* c : root.getComponentsInChildren<tl::Collider>(true))
        c->setEnabled(enabled);
}

} // namespace

// Chooses by collider first and trigger type second. A locomotive entering a Destroyer or
// CrossTrigger volume returns at once, and an AI train's end colliders do nothing at an Activator.
void AiTrainTrigger::onTriggerEnter(tl::Collider& other) {
    const std::string& name = other.gameObject().name();
    if (isEngineCollider(other)) {
        if (type != TriggerType::Activator) return;
        if (tl::GameObject* train = Train.get()) {
            train->setActive(true);
            train->broadcastMessage("StartTrain");
        }
        sendToSignal(Signal, "Stop");
    } else if (name == "AIFront" && type == TriggerType::Destroyer) {
        if (tl::GameObject* train = Train.get()) engine().destroy(train);
    } else if (name == "AIBack" && type == TriggerType::CrossTrigger) {
        engine().log().info("Crossed");
        sendToSignal(Signal, "Go");
        if (tl::GameObject* second = SecAITrain.get()) second->broadcastMessage("StartTrain");
        // A route names two tracks or none; with only one, its colliders still come on.
        if (!ExtraTracks.empty())
            if (tl::GameObject* on = ExtraTracks[0].get()) setCollidersEnabled(*on, true);
        // With exactly one entry this is skipped and nothing is switched off; with two, this comes
        // last and so wins for a collider under both.
        if (ExtraTracks.size() >= 2)
            if (tl::GameObject* off = ExtraTracks[1].get()) setCollidersEnabled(*off, false);
    }
}

void AiTrainTrigger::remapReferences(const tl::CloneMap& map) {
    map.remap(Train);
    map.remap(Signal);
    map.remap(SecAITrain);
    for (auto& t : ExtraTracks)
        map.remap(t);
}

void AiTrainMove::describe(tl::Methods<AiTrainMove>& m) {
    m.add("StartTrain", &AiTrainMove::StartTrain);
}

void AiTrainMove::awake() {
    rb = gameObject().getComponent<tl::Rigidbody>();
    tl::Rigidbody* body = rb.get();
    if (!body) return;
    body->setMaxAngularVelocity(100.0f);
    // Freezing holds the wheel against outside forces too, which merely withholding torque in
    // update would not do.
    if (!CanMove) body->setConstraints(tl::RigidbodyConstraints::FreezeAll);
}

void AiTrainMove::StartTrain() {
    if (!rb) rb = gameObject().getComponent<tl::Rigidbody>();
    // Clears the whole constraint set, including any that the body had before awake froze it.
    if (tl::Rigidbody* body = rb.get()) body->setConstraints(tl::RigidbodyConstraints::None);
    CanMove = true;
}

void AiTrainMove::update() {
    // Once per rendered frame, as the trains were tuned: the speed follows the frame rate.
    if (!CanMove) return;
    if (tl::Rigidbody* body = rb.get())
        body->addRelativeTorque(static_cast<float>(SpeedOfTrain), 0.0f, 0.0f);
}

void AiTrainMove::remapReferences(const tl::CloneMap& map) {
    map.remap(rb);
}

void DummyAITrainMove::describe(tl::Methods<DummyAITrainMove>& m) {
    m.add("StartTrain", &DummyAITrainMove::StartTrain);
}

void DummyAITrainMove::update() {
    if (!CanMove) return;
    // Scaling by frame time makes the speed independent of the frame rate: at Speed 5, a frame of
    // 0.02 s moves the train 0.1 m.
    transform().translate(glm::vec3(0.0f, 0.0f, -1.0f) * engine().time().deltaTime() * Speed);
}

void repeatTrain::onTriggerEnter(tl::Collider& other) {
    if (other.gameObject().name() != "AIFront") return;
    if (tl::GameObject* train = dummyTrain.get()) {
        // Reads the current position so that only x is replaced: a train at (80, 1, 4) with XPos
        // -50 goes to (-50, 1, 4).
        const glm::vec3 p = train->transform().position();
        train->transform().setPosition({XPos, p.y, p.z});
    }
}

void repeatTrain::remapReferences(const tl::CloneMap& map) {
    map.remap(dummyTrain);
}

void DummyTrainDestroyer::onTriggerEnter(tl::Collider& other) {
    if (other.gameObject().name() != "DummyDestroyer") return;
    if (tl::GameObject* train = Train.get()) engine().destroy(train);
}

void DummyTrainDestroyer::remapReferences(const tl::CloneMap& map) {
    map.remap(Train);
}

void ActivateAiTrain::start() {
    if (tl::GameObject* train = Train.get()) train->setActive(false);
}

void ActivateAiTrain::remapReferences(const tl::CloneMap& map) {
    map.remap(Train);
    // Iterates over addresses because a list of the references themselves would hold copies,
    // leaving the members unmapped.
    for (tl::Ref<tl::GameObject>* t :
         {&Tyre1, &Tyre2, &Tyre3, &Tyre4, &Tyre5, &Tyre6, &Tyre7, &Tyre8})
        map.remap(*t);
}

void MoAiTrain2::start() {
    if (tl::GameObject* train = ThisTrainObj.get()) train->setActive(false);
}

void MoAiTrain2::remapReferences(const tl::CloneMap& map) {
    map.remap(ThisTrainObj);
}

void ActivateDummyAi::remapReferences(const tl::CloneMap& map) {
    map.remap(ThisTrain);
}

void MoveAiTrain::start() {
    // Writes the value that update takes as leave to move, so a non-zero value kept from an
    // earlier session cannot hold the train still.
    engine().prefs().setInt(keys::CanMoveAiTrain, 0);
    MoveTrain::setTrainLayerCollisions(engine(), true);
}

void MoveAiTrain::update() {
    if (engine().prefs().getInt(keys::CanMoveAiTrain) != 0) return;
    const float step = Speed * engine().time().deltaTime();
    tl::Transform& t = transform();
    auto move = [&](bool set, glm::vec3 axis) {
        if (!set) return;
        // The position is read again for each flag, so the moves add up: x and z together give a
        // diagonal, and two opposite flags cancel out.
        const glm::vec3 p = t.position();
        // The goal lies kMaxStep away, which caps a long frame. At Speed 20, a frame of 0.02 s
        // moves 0.4 m, while one of 0.2 s would ask for 4 m and gets 2.5 m.
        t.setPosition(moveTowards(p, p + axis * kMaxStep, step));
    };
    move(MovingZMinus, {0, 0, -1});
    move(MovingZPlus, {0, 0, 1});
    move(MovingXPlus, {1, 0, 0});
    move(MovingXMinus, {-1, 0, 0});
}

} // namespace game
