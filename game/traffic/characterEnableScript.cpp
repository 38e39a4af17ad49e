/*
 * Picks one figure of each pair at random in awake(), hiding all six first so that their earlier
 * active flags do not affect the outcome.
 */
#include "game/traffic/characterEnableScript.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/EngineCollider.h"

namespace game {

void characterEnableScript::awake() {
    tl::Ref<tl::GameObject>* pairs[3][2] = {
        {&char1One, &char1two}, {&char2One, &char2two}, {&char3One, &char3Two}};
    for (auto& pair : pairs)
        for (tl::Ref<tl::GameObject>* figure : pair)
            if (tl::GameObject* o = figure->get()) o->setActive(false);
    for (auto& pair : pairs) {
        // Each pair draws separately, so eight combinations can appear; 1 or 2 shows the first
        // figure, 3 or 4 the second.
        const bool second = engine().random().range(1, 5) > 2;
        if (tl::GameObject* o = pair[second ? 1 : 0]->get()) o->setActive(true);
    }
}

void characterEnableScript::remapReferences(const tl::CloneMap& map) {
    for (tl::Ref<tl::GameObject>* r :
         {&char1One, &char1two, &char2One, &char2two, &char3One, &char3Two})
        map.remap(*r);
}

} // namespace game
