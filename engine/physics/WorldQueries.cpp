// Ray casts.
#include <cmath>

#include "engine/physics/World.h"
#include "engine/scene/Engine.h"

namespace tl::physics_internal {

namespace {

// Passed to Bullet's rayTest, which asks needsCollision() about each object near the ray and calls
// addSingleResult() for the hits. The nearest accepted hit stays in the fields; collider remains
// null when nothing was accepted.
struct NearestHit : btCollisionWorld::RayResultCallback {
    const World* world = nullptr;
    std::uint32_t layerMask = kAllLayers;
    bool withTriggers = false;
    ColliderRecord* collider = nullptr;
    btVector3 normal{0, 0, 0};

    // A body passes when its combined layers share a bit with the mask, so one matching child is
    // enough here and addSingleResult() checks the child that was really hit. Objects without a
    // user pointer are skipped.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object || !object->getUserPointer()) return false;
        if (object->getUserIndex() == kBody) {
            const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
            return (body->layers & layerMask) != 0;
        }
        const auto* c = static_cast<const ColliderRecord*>(object->getUserPointer());
        return (withTriggers || !c->trigger) && ((1u << c->layer) & layerMask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // For a compound, Bullet puts the index of the child in m_triangleIndex. Without local
        // shape info the index is -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = world->colliderOf(*result.m_collisionObject, child);
        // A compound's children can sit on layers the mask leaves out.
        if (!c || ((1u << c->layer) & layerMask) == 0 ||
            result.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        // Shrinking the fraction makes Bullet ignore anything farther along the ray. A rejected
        // hit returns the old fraction instead, so it cannot hide an accepted collider behind it.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() *
                                          result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

} // namespace

bool World::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    std::uint32_t layerMask, RaycastHit& hit, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length fails too.
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || !std::isfinite(origin.z) || std::isnan(maxDistance)) {
        reportError("raycast: the origin and direction must be finite and the direction not zero");
        return false;
    }
    if (!(maxDistance > 0.0f)) return false;
    // Queries between steps see colliders where their objects are now.
    refresh();
    syncPoses();
    constexpr float kFarthest = 1.0e5f;
    // An infinite maxDistance is allowed and cut to kFarthest here, which keeps the end point
    // finite.
    const float reach = std::min(maxDistance, kFarthest);
    const glm::vec3 unit = direction / length;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * reach);
    NearestHit nearest;
    nearest.world = this;
    nearest.layerMask = layerMask;
    nearest.withTriggers = triggers == QueryTriggers::Collide;
    m_world.rayTest(from, to, nearest);
    if (!nearest.collider) return false;
    glm::vec3 normal = glm::normalize(toGlm(nearest.normal));
    // Turns the normal against the ray, for instance when the back of a mesh triangle was hit.
    if (glm::dot(normal, unit) > 0.0f) normal = -normal;
    hit.collider = nearest.collider->collider;
    // The fraction is relative to the clamped reach: 0.25 of a reach of 40 gives a distance of 10.
    hit.distance = nearest.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    hit.normal = normal;
    return true;
}

bool World::worldBounds(const Collider& collider, glm::vec3& lo, glm::vec3& hi) {
    refresh();
    syncPoses();
    const ColliderRecord* c = collider.m_record;
    if (!c || !c->placed || !c->shape) return false;
    btVector3 min, max;
    // A static collider or trigger has a Bullet object of its own; a solid on a body is found
    // through the body's transform and its place in the compound. On false, lo and hi are left
    // untouched.
    if (c->object) {
        c->shape->getAabb(c->object->getWorldTransform(), min, max);
    } else if (c->body && c->body->rb && c->childIndex >= 0) {
        c->shape->getAabb(c->body->rb->getWorldTransform() * c->childTransform, min, max);
    } else {
        return false;
    }
    lo = toGlm(min);
    hi = toGlm(max);
    return true;
}

} // namespace tl::physics_internal
