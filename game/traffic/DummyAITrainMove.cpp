/*
 * Slides the object a little each frame, but only once the StartTrain message, registered here by
 * name, has set CanMove.
 */
#include "game/traffic/DummyAITrainMove.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/driving/MoveTrain.h"
#include "game/level/EngineCollider.h"

namespace game {

void DummyAITrainMove::describe(tl::Methods<DummyAITrainMove>& m) {
    m.add("StartTrain", &DummyAITrainMove::StartTrain);
}

void DummyAITrainMove::update() {
    if (!CanMove) return;
    // At the default Speed of 1, a frame of 0.02 s gives a step of 0.02 m.
    transform().translate(glm::vec3(0.0f, 0.0f, -1.0f) * engine().time().deltaTime() * Speed);
}

} // namespace game
