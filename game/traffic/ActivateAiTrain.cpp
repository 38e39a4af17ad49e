/*
 * Switches the referenced train off at start and carries its object references over when the scene
 * objects are cloned.
 */
#include "game/traffic/ActivateAiTrain.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/driving/MoveTrain.h"
#include "game/level/EngineCollider.h"

namespace game {

void ActivateAiTrain::start() {
    if (tl::GameObject* train = Train.get()) train->setActive(false);
}

void ActivateAiTrain::remapReferences(const tl::CloneMap& map) {
    map.remap(Train);
    // The list holds pointers to the members, so remap works on the fields themselves and not on
    // copies.
    for (tl::Ref<tl::GameObject>* t :
         {&Tyre1, &Tyre2, &Tyre3, &Tyre4, &Tyre5, &Tyre6, &Tyre7, &Tyre8})
        map.remap(*t);
}

} // namespace game
