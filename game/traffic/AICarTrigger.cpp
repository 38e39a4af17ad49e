/*
 * When the locomotive's collider enters, switches on the listed cars and has those that carry a
 * DummyAICar begin their path afresh.
 */
#include "game/traffic/AICarTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/EngineCollider.h"
#include "game/traffic/DummyAICar.h"

namespace game {

void AICarTrigger::onTriggerEnter(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    for (const auto& entry : Cars) {
        tl::GameObject* car = entry.get();
        if (!car) continue;
        car->setActive(true);
        // StartMoving cancels the car's running tweens first, so a second entry restarts the drive
        // instead of adding another on top.
        if (DummyAICar* path = car->getComponent<DummyAICar>()) path->StartMoving();
    }
}

void AICarTrigger::remapReferences(const tl::CloneMap& map) {
    for (auto& c : Cars)
        map.remap(c);
}

} // namespace game
