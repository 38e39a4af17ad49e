#include "game/level/EngineCollider.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneNames.h"

namespace game {

bool isEngineCollider(const tl::Collider& other) {
    return other.gameObject().name() == objects::kEngineCollider;
}

} // namespace game
