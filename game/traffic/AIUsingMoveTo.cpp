/*
 * Steps the object each frame towards wherever its target is at that moment, and leaves it in
 * place while there is no target.
 */
#include "game/traffic/AIUsingMoveTo.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/EngineCollider.h"
#include "game/traffic/MoveTowards.h"

namespace game {

void AIUsingMoveTo::update() {
    tl::GameObject* target = Target.get();
    if (!target) return;
    // The step is speed times frame time: at the default 20 m/s, a frame of 0.02 s allows 0.4 m.
    transform().setPosition(moveTowards(transform().position(), target->transform().position(),
                                        speed * engine().time().deltaTime()));
}

void AIUsingMoveTo::remapReferences(const tl::CloneMap& map) {
    map.remap(Target);
    map.remap(from);
    map.remap(to);
}

} // namespace game
