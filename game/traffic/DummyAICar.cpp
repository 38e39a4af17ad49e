/*
 * Drives a car by handing waypoint positions to a path tween, so no update method is needed. Both
 * start and StartMoving rebuild the waypoints, which puts the car on the first one; start goes on
 * to drive only if Auto is set.
 */
#include "game/traffic/DummyAICar.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/EngineCollider.h"

namespace game {

void DummyAICar::describe(tl::Methods<DummyAICar>& m) {
    m.add("StartMoving", &DummyAICar::StartMoving);
}

void DummyAICar::buildWaypoints() {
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
    // Positions are copied into the tween, so waypoints moved during a pass do not bend it.
    for (const auto& w : waypoints)
        if (tl::GameObject* o = w.get()) points.push_back(o->transform().position());
    // A path needs two points; with fewer, the car stays where buildWaypoints put it.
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
    // Must come before startPass, or the old pass and the new one would both move the car.
    engine().system<tl::Tweens>().cancelAll(gameObject());
    startPass();
}

void DummyAICar::remapReferences(const tl::CloneMap& map) {
    map.remap(PathGroup);
    for (auto& w : waypoints)
        map.remap(w);
}

} // namespace game
