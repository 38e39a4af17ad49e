/*
 * Looks up an animator at start and gives it the chosen animation number.
 */
#include "game/traffic/Civilian.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/EngineCollider.h"

namespace game {

void Civilian::start() {
    // Replaces whatever Anim held before. If the search finds no animator, the number is not
    // applied.
    Anim = gameObject().getComponentInChildren<tl::Animator>();
    if (tl::Animator* a = Anim.get()) a->setInteger("CurAnim", initAnim);
}

void Civilian::remapReferences(const tl::CloneMap& map) {
    map.remap(Anim);
}

} // namespace game
