/*
 * Destroys the referenced train when an object with the exact name DummyDestroyer enters, and
 * ignores other colliders.
 */
#include "game/traffic/DummyTrainDestroyer.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/driving/MoveTrain.h"
#include "game/level/EngineCollider.h"

namespace game {

void DummyTrainDestroyer::onTriggerEnter(tl::Collider& other) {
    if (other.gameObject().name() != "DummyDestroyer") return;
    // The object destroyed is the one Train refers to, which need not be the one carrying this
    // component.
    if (tl::GameObject* train = Train.get()) engine().destroy(train);
}

void DummyTrainDestroyer::remapReferences(const tl::CloneMap& map) {
    map.remap(Train);
}

} // namespace game
