/*
 * Fixes a destination at start and then moves towards it on the horizontal plane, frame by frame.
 */
#include "game/traffic/Carpatrol.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/EngineCollider.h"
#include "game/traffic/MoveTowards.h"

namespace game {

void Carpatrol::start() {
    // The position is copied once, so moving Pos2 later has no effect; without Pos2, Target keeps
    // its own value, the origin by default.
    if (tl::GameObject* p = Pos2.get()) Target = p->transform().position();
}

void Carpatrol::update() {
    const glm::vec3 p = transform().position();
    transform().setPosition(
        moveTowards(p, {Target.x, p.y, Target.z}, Speed * engine().time().deltaTime()));
}

void Carpatrol::remapReferences(const tl::CloneMap& map) {
    map.remap(Pos2);
}

} // namespace game
