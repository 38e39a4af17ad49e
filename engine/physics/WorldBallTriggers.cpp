// Balls against static box triggers, found without Bullet's pair search.
//
// A train's wheels are balls, and they spend much of a level inside the long trigger boxes laid
// along the track (station volumes, park triggers, crossings, checkpoints). Bullet tests each
// such pair every step with GJK and its penetration solver; here the static box triggers sit in
// a grid of the ground plane, each ball looks up the cells its bounds cover, and the overlap is
// worked out directly: a ball meets a box trigger when its centre lies closer than the ball's
// radius plus the box's margin to the box shrunk by that margin, which is what Bullet's GJK
// decides. Where the two computations could part by rounding (a gap within a few units of the
// last place of the coordinates), Bullet's own GJK decides, with the contact distance worked
// out as Bullet's contact manifold would keep it.
//
// Box children of bodies stay with Bullet: its contact manifolds keep box against box touching
// for some steps after the boxes part (the points found before are kept while they drift less
// than its threshold), which no direct test reproduces.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/World.h"

namespace tl::physics_internal {

namespace {

constexpr float kCellSize = 32.0f;

std::int64_t cellKey(int x, int z) {
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
}

int cellOf(float coordinate) {
    return static_cast<int>(std::floor(coordinate / kCellSize));
}

bool boundsOverlap(const btVector3& minA, const btVector3& maxA, const btVector3& minB,
                   const btVector3& maxB) {
    return minA.x() <= maxB.x() && maxA.x() >= minB.x() && minA.y() <= maxB.y() &&
           maxA.y() >= minB.y() && minA.z() <= maxB.z() && maxA.z() >= minB.z();
}

float largestCoordinate(const btVector3& v) {
    return std::max({std::abs(v.x()), std::abs(v.y()), std::abs(v.z())});
}

struct ClosestPoint : btDiscreteCollisionDetectorInterface::Result {
    bool found = false;
    btVector3 normalOnB{0, 0, 0};
    btVector3 pointOnB{0, 0, 0};
    btScalar depth = 0;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3& normal, const btVector3& point,
                         btScalar distance) override {
        found = true;
        normalOnB = normal;
        pointOnB = point;
        depth = distance;
    }
};

/// Bullet's answer for a ball that nearly touches a box: its GJK between the two shapes (the
/// ball first, as a compound's child comes first), then the distance of the contact point as
/// the manifold keeps it, measured again from the points held in each body's frame.
bool bulletSaysOverlap(const btSphereShape& ball, const btTransform& ballWorld,
                       const btTransform& bodyWorld, const btBoxShape& box,
                       const btTransform& boxWorld) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector gjk(&ball, &box, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    const btScalar reach = ball.getMargin() + box.getMargin() + gContactBreakingThreshold;
    input.m_maximumDistanceSquared = reach * reach;
    input.m_transformA = ballWorld;
    input.m_transformB = boxWorld;
    ClosestPoint closest;
    gjk.getClosestPoints(input, closest, nullptr);
    if (!closest.found) return false;
    const btVector3 pointOnA = closest.pointOnB + closest.normalOnB * closest.depth;
    const btVector3 localA = bodyWorld.invXform(pointOnA);
    const btVector3 localB = boxWorld.invXform(closest.pointOnB);
    const btScalar kept = (bodyWorld(localA) - boxWorld(localB)).dot(closest.normalOnB);
    return kept < 0;
}

} // namespace

bool World::indexesTrigger(const ColliderRecord& c) const {
    return m_ballTriggerIndex && c.trigger && !c.body && c.object && c.shape &&
           c.shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

void World::setBallTriggerIndex(bool on) {
    if (on == m_ballTriggerIndex) return;
    m_ballTriggerIndex = on;
    for (auto& c : m_colliders)
        c->indexed = indexesTrigger(*c);
    m_ballTriggersDirty = true;
    m_refilter = true; // Bullet's pairs of balls and triggers come or go
}

void World::rebuildBallTriggers() {
    m_ballTriggerCells.clear();
    m_ballTriggers.clear();
    for (auto& record : m_colliders) {
        ColliderRecord& c = *record;
        c.indexed = indexesTrigger(c);
        if (!c.indexed) continue;
        IndexedTrigger trigger;
        trigger.record = &c;
        c.shape->getAabb(c.object->getWorldTransform(), trigger.min, trigger.max);
        m_ballTriggers.push_back(trigger);
    }
    for (std::size_t i = 0; i < m_ballTriggers.size(); ++i) {
        const IndexedTrigger& t = m_ballTriggers[i];
        for (int x = cellOf(t.min.x()); x <= cellOf(t.max.x()); ++x)
            for (int z = cellOf(t.min.z()); z <= cellOf(t.max.z()); ++z)
                m_ballTriggerCells[cellKey(x, z)].push_back(i);
    }
    m_ballTriggersDirty = false;
}

void World::findBallTouches() {
    m_ballTouches.clear();
    if (!m_ballTriggerIndex) return;
    if (m_ballTriggersDirty) rebuildBallTriggers();
    if (m_ballTriggers.empty()) return;
    for (auto& record : m_bodies) {
        BodyRecord& b = *record;
        if (!b.inWorld) continue;
        const btTransform& bodyWorld = b.rb->getWorldTransform();
        for (ColliderRecord* ball : b.solids) {
            if (ball->excluded || ball->shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) continue;
            const auto& sphere = static_cast<const btSphereShape&>(*ball->shape);
            // As Bullet places a compound's child.
            const btTransform ballWorld = bodyWorld * ball->childTransform;
            btVector3 lo, hi;
            sphere.getAabb(ballWorld, lo, hi);
            m_ballCandidates.clear();
            for (int x = cellOf(lo.x()); x <= cellOf(hi.x()); ++x)
                for (int z = cellOf(lo.z()); z <= cellOf(hi.z()); ++z) {
                    const auto cell = m_ballTriggerCells.find(cellKey(x, z));
                    if (cell == m_ballTriggerCells.end()) continue;
                    m_ballCandidates.insert(m_ballCandidates.end(), cell->second.begin(),
                                            cell->second.end());
                }
            std::sort(m_ballCandidates.begin(), m_ballCandidates.end());
            m_ballCandidates.erase(std::unique(m_ballCandidates.begin(), m_ballCandidates.end()),
                                   m_ballCandidates.end());
            for (std::size_t index : m_ballCandidates) {
                const IndexedTrigger& t = m_ballTriggers[index];
                ColliderRecord& trigger = *t.record;
                if (trigger.excluded || !layersMeet(ball->layer, trigger.layer)) continue;
                if (trigger.rail && b.mode == BodyMode::Driven) continue;
                if (!boundsOverlap(lo, hi, t.min, t.max)) continue;
                if (!ballMeets(sphere, ballWorld, bodyWorld, trigger)) continue;
                Touch touch;
                const bool ballFirst = ball->serial < trigger.serial;
                touch.key = PairKey{std::min(ball->serial, trigger.serial),
                                    std::max(ball->serial, trigger.serial)};
                touch.kind = PairKind::Trigger;
                touch.a = ballFirst ? ball : &trigger;
                touch.b = ballFirst ? &trigger : ball;
                m_ballTouches.push_back(touch);
            }
        }
    }
}

bool World::ballMeets(const btSphereShape& ball, const btTransform& ballWorld,
                      const btTransform& bodyWorld, const ColliderRecord& trigger) const {
    const auto& box = static_cast<const btBoxShape&>(*trigger.shape);
    const btTransform& boxWorld = trigger.object->getWorldTransform();
    const btVector3 centre = ballWorld.getOrigin();
    const btVector3 local = boxWorld.invXform(centre);
    const btScalar margin = box.getMargin();
    const btVector3 core = box.getHalfExtentsWithoutMargin();
    const btVector3 outside(std::max(std::abs(local.x()) - core.x(), btScalar(0)),
                            std::max(std::abs(local.y()) - core.y(), btScalar(0)),
                            std::max(std::abs(local.z()) - core.z(), btScalar(0)));
    const btScalar gap = outside.length() - ball.getMargin() - margin;
    // Rounding of both computations grows with the coordinates' size.
    const btScalar doubt = 1e-4f + 4e-6f * std::max(largestCoordinate(centre),
                                                    largestCoordinate(boxWorld.getOrigin()));
    if (gap < -doubt) return true;
    if (gap > doubt) return false;
    return bulletSaysOverlap(ball, ballWorld, bodyWorld, box, boxWorld);
}

} // namespace tl::physics_internal
