#pragma once
/// The physics world of one engine (`engine.system<tl::PhysicsWorld>()`), on Bullet.
///
/// One physics step (fixedStep, every 0.02 s of game time, after every fixedUpdate):
///   1. body drivers place the bodies they drive (the rail integrator)
///   2. colliders and bodies added, removed or changed since the last step are taken in;
///      kinematic and driven bodies and static colliders take their Transform's placement
///   3. dynamic bodies integrate gravity, forces and drag (see Rigidbody.h)
///   4. the simulation step: contacts resolved, dynamic bodies moved, Transforms written
///   5. trigger and collision events gathered, then delivered (see below)
///
/// Events. A pair of colliders that touches (overlaps, for a trigger) gets Enter in the first
/// step it does, Stay in each later step, and Exit in the first step it does not. A collision
/// pair touches when its surfaces are within kContactOffset; a trigger pair only when the
/// shapes really overlap. Trigger events need a Rigidbody on at least one side; collision
/// events need a dynamic or driven body on at least one side. Each event reaches the
/// components of both colliders' objects and, for a collider on a child of its rigid body, the
/// components of the body's object too; disabled components included, as scripts expect.
/// Events are delivered after the whole step, ordered by the colliders' creationIndex. A
/// collider that is disabled, deactivated or destroyed simply leaves: no Exit for it. A handler
/// may change anything; later events whose colliders are gone are dropped.
///
/// Layers: each collider takes its object's layer (0..31); pairs of layers can be told to
/// ignore each other (no contacts, no events, no query effect between them).
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Ray.h"
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;
class Collider;

namespace physics_internal {
class World;
}

/// Something that places bodies itself each physics step (a rail-bound train). Drivers run in
/// the order they were added, after every fixedUpdate and before the simulation step, so they
/// see the forces gathered in this step's fixedUpdates (Rigidbody::appliedForces).
class BodyDriver {
  public:
    virtual ~BodyDriver() = default;
    /// One physics step of `dt` seconds.
    virtual void driveBodies(float dt) = 0;
};

/// One event as it is delivered: for logs and for tests that compare whole runs.
struct PhysicsEventNote {
    bool trigger = true; ///< a trigger event; a collision event otherwise
    enum class Phase { Enter, Stay, Exit } phase = Phase::Enter;
    Collider* a = nullptr; ///< the colliders, by creationIndex, the smaller first
    Collider* b = nullptr;
};

class PhysicsWorld : public EngineSystem {
  public:
    /// Surfaces closer than this (metres) count as touching for collisions.
    static constexpr float kContactOffset = 0.01f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedStep(float dt) override;

    /// m/s²; default (0, -9.81, 0).
    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& metresPerSecondSquared);

    /// Layers a and b (0..31, either order) stop (or start again) meeting each other.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;

    /// The nearest collider the ray meets within maxDistance (metres) on a layer of layerMask.
    /// `direction` need not be unit length. False (and `hit` untouched) when nothing is met.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::uint32_t layerMask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    bool raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore) {
        return raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, triggers);
    }

    /// The world-space box around a collider as the ray casts see it now (Bullet's bounds, its
    /// margin included): every ray that meets the collider passes through it. False when the
    /// collider takes no part.
    bool worldBounds(const Collider& collider, glm::vec3& lo, glm::vec3& hi);

    /// A collision group no body uses yet (see Rigidbody::setCollisionGroup).
    int newCollisionGroup();

    void addDriver(BodyDriver& driver);
    void removeDriver(BodyDriver& driver);

    /// Static colliders (no body) are re-read only when they or a parent move or change
    /// layer, or after Collider::markChanged(); off, every collider is re-read every step, as
    /// a reference for the first. On by default; both give the same events.
    void setIncremental(bool on);
    /// Balls (sphere colliders of bodies, a train's wheels) meet static box triggers through a
    /// grid of the triggers and a direct overlap test instead of Bullet's pair search; off,
    /// through Bullet like every other pair, as a reference for the first. On by default; both
    /// give the same events.
    void setBallTriggerIndex(bool on);
    /// Called with every event just before it is delivered; an empty function stops it.
    void setEventObserver(std::function<void(const PhysicsEventNote&)> observer);

    /// Bodies and colliders currently taking part.
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;

    physics_internal::World& internals() { return *m_world; }

  private:
    std::unique_ptr<physics_internal::World> m_world;
};

} // namespace tl
