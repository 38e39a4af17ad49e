/*
 * Teleports a dummy train along x when the object with the marker's name enters the trigger, so
 * that its run can repeat.
 */
#include "game/traffic/repeatTrain.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/driving/MoveTrain.h"
#include "game/level/EngineCollider.h"

namespace game {

void repeatTrain::onTriggerEnter(tl::Collider& other) {
    // The match is on the exact object name; renaming the marker would stop the loop.
    if (other.gameObject().name() != "AIFront") return;
    if (tl::GameObject* train = dummyTrain.get()) {
        const glm::vec3 p = train->transform().position();
        train->transform().setPosition({XPos, p.y, p.z});
    }
}

void repeatTrain::remapReferences(const tl::CloneMap& map) {
    map.remap(dummyTrain);
}

} // namespace game
