/*
 * Moves scenery along roads and paths in two ways. DummyAICar hands its waypoints to the tween
 * system, which then carries the car; its own start() or AICarTrigger sets it off. Carpatrol,
 * Patrol and AIUsingMoveTo instead step themselves every frame through moveTowards(), scaled by
 * frame time so that speed does not depend on frame rate. Civilian and characterEnableScript only
 * set up their figures once and have no update().
 */
#include "game/traffic/RoadTraffic.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/StationStops.h"

namespace game {

glm::vec3 moveTowards(const glm::vec3& position, const glm::vec3& target, float maxStep) {
    const glm::vec3 delta = target - position;
    const float distance = glm::length(delta);
    // Returning the target itself on the last step prevents overshoot: with 0.3 m left and maxStep
    // 0.5 the result is exactly the target. The zero test counts only for a negative maxStep.
    if (distance <= maxStep || distance == 0.0f) return target;
    return position + delta / distance * maxStep;
}

void DummyAICar::describe(tl::Methods<DummyAICar>& m) {
    m.add("StartMoving", &DummyAICar::StartMoving);
}

void DummyAICar::buildWaypoints() {
    // Runs again on every StartMoving(), so the old list must go or each waypoint would appear
    // twice.
    waypoints.clear();
    if (tl::GameObject* group = PathGroup.get())
        for (tl::GameObject* child : group->children())
            waypoints.emplace_back(child);
    if (!waypoints.empty())
        if (tl::GameObject* first = waypoints.front().get())
            transform().setPosition(first->transform().position());
}

void DummyAICar::startPass() {
    std::vector<glm::vec3> points;
    for (const auto& w : waypoints)
        if (tl::GameObject* o = w.get()) points.push_back(o->transform().position());
    // Empty references were dropped above, and a path needs two ends; with fewer points no pass
    // starts.
    if (points.size() < 2) return;
    const tl::LoopType loop = looptype == 1   ? tl::LoopType::Restart
                              : looptype == 2 ? tl::LoopType::PingPong
                                              : tl::LoopType::None;
    tl::tweenPath(gameObject(), std::move(points), time)
        .setDelay(delay)
        .setOrientToPath()
        .setEase(tl::Ease::Linear)
        .setLoop(loop);
}

void DummyAICar::start() {
    buildWaypoints();
    if (Auto) startPass();
}

void DummyAICar::StartMoving() {
    buildWaypoints();
    // Without this, a pass still running would go on moving the car against the new one.
    engine().system<tl::Tweens>().cancelAll(gameObject());
    startPass();
}

void DummyAICar::remapReferences(const tl::CloneMap& map) {
    map.remap(PathGroup);
    for (auto& w : waypoints)
        map.remap(w);
}

void AICarTrigger::onTriggerEnter(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    for (const auto& entry : Cars) {
        tl::GameObject* car = entry.get();
        if (!car) continue;
        car->setActive(true);
        // A car without a DummyAICar is just switched on.
        if (DummyAICar* path = car->getComponent<DummyAICar>()) path->StartMoving();
    }
}

void AICarTrigger::remapReferences(const tl::CloneMap& map) {
    for (auto& c : Cars)
        map.remap(c);
}

void Carpatrol::start() {
    if (tl::GameObject* p = Pos2.get()) Target = p->transform().position();
}

void Carpatrol::update() {
    const glm::vec3 p = transform().position();
    // Aiming at the car's own height makes the distance purely horizontal: from (0, 2, 0) with
    // Target (10, 5, 0) it heads for (10, 2, 0).
    transform().setPosition(
        moveTowards(p, {Target.x, p.y, Target.z}, Speed * engine().time().deltaTime()));
}

void Carpatrol::remapReferences(const tl::CloneMap& map) {
    map.remap(Pos2);
}

void Patrol::describe(tl::Methods<Patrol>& m) {
    m.add("addDelay", &Patrol::addDelay);
}

void Patrol::start() {
    if (tl::GameObject* p = Pos2.get()) Target = p->transform().position();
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
    if (glm::length(Target - t.position()) > 1e-4f) t.lookAt(Target);
    // Turning happens short of the end, so with ends at x = 0 and x = 10 the person settles into
    // pacing roughly between 3 and 7.
    if (glm::length(Target - t.position()) >= kTurnDistance) return;
    tl::GameObject* a = Pos1.get();
    tl::GameObject* b = Pos2.get();
    if (!a || !b) return;
    const glm::vec3 p1 = a->transform().position();
    // Vectors closer than 1e-5 m count as equal, as the engine compares positions.
    const bool atFirst = glm::dot(Target - p1, Target - p1) < 1e-10f;
    // Only a Target equal to Pos1's present position leads to Pos2; anything else, including a
    // Pos1 that has since moved, leads to Pos1.
    Target = atFirst ? b->transform().position() : p1;
}

void Patrol::remapReferences(const tl::CloneMap& map) {
    map.remap(Pos1);
    map.remap(Pos2);
    map.remap(MyAnimator);
}

void AIUsingMoveTo::update() {
    tl::GameObject* target = Target.get();
    if (!target) return;
    transform().setPosition(moveTowards(transform().position(), target->transform().position(),
                                        speed * engine().time().deltaTime()));
}

void AIUsingMoveTo::remapReferences(const tl::CloneMap& map) {
    map.remap(Target);
    map.remap(from);
    map.remap(to);
}

void Civilian::start() {
    // The search result replaces whatever Anim held, so a reference set beforehand has no effect.
    Anim = gameObject().getComponentInChildren<tl::Animator>();
    if (tl::Animator* a = Anim.get()) a->setInteger("CurAnim", initAnim);
}

void Civilian::remapReferences(const tl::CloneMap& map) {
    map.remap(Anim);
}

void characterEnableScript::awake() {
    tl::Ref<tl::GameObject>* pairs[3][2] = {
        {&char1One, &char1two}, {&char2One, &char2two}, {&char3One, &char3Two}};
    for (auto& pair : pairs)
        for (tl::Ref<tl::GameObject>* figure : pair)
            if (tl::GameObject* o = figure->get()) o->setActive(false);
    for (auto& pair : pairs) {
        // With 5 left out of the range, 1 and 2 pick the first figure and 3 and 4 the second,
        // which gives the even odds.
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
