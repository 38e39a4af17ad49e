/*
 * Walks an object back and forth by keeping one goal in Target: start() aims it at Pos2, update()
 * steps and faces towards it, then swaps it for the other end when near.
 */
#include "game/traffic/Patrol.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/EngineCollider.h"
#include "game/traffic/MoveTowards.h"

namespace game {

void Patrol::describe(tl::Methods<Patrol>& m) {
    m.add("addDelay", &Patrol::addDelay);
}

void Patrol::start() {
    if (tl::GameObject* p = Pos2.get()) Target = p->transform().position();
    // The string must match the name describe() registers.
    if (splDelay > 0) invoke("addDelay", 0.5f);
}

void Patrol::addDelay() {
    if (tl::Animator* a = gameObject().getComponentInChildren<tl::Animator>()) {
        a->setInteger("CurAnim", splDelay);
        a->setTrigger("Transit");
    }
}

void Patrol::update() {
    tl::Transform& t = transform();
    t.setPosition(moveTowards(t.position(), Target, Speed * engine().time().deltaTime()));
    // On the target there is no direction left to face, so the old heading stays.
    if (glm::length(Target - t.position()) > 1e-4f) t.lookAt(Target);
    if (glm::length(Target - t.position()) >= kTurnDistance) return;
    tl::GameObject* a = Pos1.get();
    tl::GameObject* b = Pos2.get();
    if (!a || !b) return;
    const glm::vec3 p1 = a->transform().position();
    // Vectors closer than 1e-5 m count as equal, as the engine compares positions.
    const bool atFirst = glm::dot(Target - p1, Target - p1) < 1e-10f;
    // Target is a copied position, so only comparison shows which end it is; a mismatch, such as
    // Pos1 having moved, sends the person to Pos1.
    Target = atFirst ? b->transform().position() : p1;
}

void Patrol::remapReferences(const tl::CloneMap& map) {
    map.remap(Pos1);
    map.remap(Pos2);
    map.remap(MyAnimator);
}

} // namespace game
