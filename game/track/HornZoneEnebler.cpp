/*
 * Passes the locomotive's entry into the trigger on to the parent object as a "CloseGates"
 * message; without a parent nothing happens.
 */
#include "game/track/HornZoneEnebler.h"

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/level/EngineCollider.h"

namespace game {

void HornZoneEnebler::onTriggerEnter(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    if (tl::GameObject* crossing = gameObject().parent()) crossing->sendMessage("CloseGates");
}

} // namespace game
