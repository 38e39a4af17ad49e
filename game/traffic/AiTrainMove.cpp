/*
 * Drives a wheel through its physics body: awake freezes the body unless CanMove is already set,
 * StartTrain lifts the freeze and sets the flag, and update adds torque only while the flag is
 * true.
 */
#include "game/traffic/AiTrainMove.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/driving/MoveTrain.h"
#include "game/level/EngineCollider.h"

namespace game {

void AiTrainMove::describe(tl::Methods<AiTrainMove>& m) {
    m.add("StartTrain", &AiTrainMove::StartTrain);
}

void AiTrainMove::awake() {
    rb = gameObject().getComponent<tl::Rigidbody>();
    tl::Rigidbody* body = rb.get();
    if (!body) return;
    body->setMaxAngularVelocity(100.0f);
    if (!CanMove) body->setConstraints(tl::RigidbodyConstraints::FreezeAll);
}

void AiTrainMove::StartTrain() {
    // Covers a call that comes before awake has filled rb. CanMove is then already true, so a
    // later awake does not freeze the wheel again.
    if (!rb) rb = gameObject().getComponent<tl::Rigidbody>();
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

} // namespace game
