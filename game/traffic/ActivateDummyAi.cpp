/*
 * Does no work of its own beyond passing its train reference to the clone map, so that a copy can
 * refer to copied objects.
 */
#include "game/traffic/ActivateDummyAi.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/driving/MoveTrain.h"
#include "game/level/EngineCollider.h"

namespace game {

void ActivateDummyAi::remapReferences(const tl::CloneMap& map) {
    map.remap(ThisTrain);
}

} // namespace game
