/*
 * Deactivates the train object it refers to in start(), doing nothing when the reference is empty;
 * remapReferences() passes that reference through the clone map.
 */
#include "game/traffic/MoAiTrain2.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/driving/MoveTrain.h"
#include "game/level/EngineCollider.h"

namespace game {

void MoAiTrain2::start() {
    if (tl::GameObject* train = ThisTrainObj.get()) train->setActive(false);
}

void MoAiTrain2::remapReferences(const tl::CloneMap& map) {
    map.remap(ThisTrainObj);
}

} // namespace game
