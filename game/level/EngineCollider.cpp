#include "game/level/EngineCollider.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace game {

bool isEngineCollider(const tl::Collider& other) {
    return other.gameObject().name() == "EngineCollider";
}

} // namespace game
