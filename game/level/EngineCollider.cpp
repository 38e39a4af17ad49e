/*
 * Recognises the train's colliders purely by object names, so renaming those objects in a scene
 * changes what the triggers react to.
 */
#include "game/level/EngineCollider.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneNames.h"

namespace game {

bool isEngineCollider(const tl::Collider& other) {
    return other.gameObject().name() == objects::kEngineCollider;
}

bool isPlayerTrainCollider(const tl::Collider& other) {
    // The walk starts at the parent, so the collider's own name is not tested.
    for (const tl::GameObject* o = other.gameObject().parent(); o; o = o->parent())
        if (o->name() == objects::kPlayerTrains) return true;
    return false;
}

} // namespace game
