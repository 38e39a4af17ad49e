#pragma once
/// Plain types shared by the physics components, events and queries.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// Layer masks for queries: bit n selects layer n.
constexpr std::uint32_t kAllLayers = 0xffffffffu;
/// Number of physics layers (GameObject::layer() is 0..31).
constexpr int kLayerCount = 32;

/// Axes a body may not move along or turn about, in world axes. A bit set: combine with |.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) & std::uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return RigidbodyConstraints(~std::uint32_t(a) & std::uint32_t(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a | b;
}
/// True when `set` holds at least one of `flags`.
constexpr bool hasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) != RigidbodyConstraints::None;
}

/// How the value given to addForce / addTorque is read.
enum class ForceMode {
    /// Newtons (newton-metres for a torque), spread over the next physics step: Δv = F / m × dt.
    Force,
    /// m/s² (rad/s²) over the next physics step, whatever the mass.
    Acceleration,
    /// Newton-seconds (N·m·s), all at once: Δv = J / m.
    Impulse,
    /// m/s (rad/s), all at once, whatever the mass.
    VelocityChange,
};

/// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };

/// One point where two colliders touch, as seen from one of them.
struct ContactPoint {
    /// World position, midway between the two surfaces (metres).
    glm::vec3 point{0.0f};
    /// Unit normal pointing from the other collider towards this one: the way this one is pushed.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Distance between the surfaces (metres); negative while they overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A collision event, as seen from one of the two objects. The pointers are valid only during
/// the call that receives it: do not keep them.
struct Collision {
    /// The other object's collider.
    Collider* collider = nullptr;
    /// The rigid body the other collider belongs to, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The touching points (empty on exit).
    std::vector<ContactPoint> contacts;
    /// The other body's velocity minus this body's, at the start of the step (m/s).
    glm::vec3 relativeVelocity{0.0f};

    /// The other rigid body's object, or the other collider's object when it has no body.
    GameObject& gameObject() const;
    /// The transform of gameObject().
    Transform& transform() const;
};

/// The nearest thing a ray met.
struct RaycastHit {
    Collider* collider = nullptr;
    /// World position of the hit (metres).
    glm::vec3 point{0.0f};
    /// Unit surface normal at the hit, facing the ray's origin.
    glm::vec3 normal{0.0f};
    /// Distance from the ray's origin (metres).
    float distance = 0.0f;

    /// The body the collider belongs to, or null.
    Rigidbody* rigidbody() const;
    Transform& transform() const;
};

/// What addForce / addTorque gathered since the last physics step, by mode, in world axes.
/// The physics step consumes and clears it; a body driver (see BodyDriver) reads it first.
struct AppliedForces {
    glm::vec3 force{0.0f};
    glm::vec3 acceleration{0.0f};
    glm::vec3 impulse{0.0f};
    glm::vec3 velocityChange{0.0f};
    glm::vec3 torque{0.0f};
    glm::vec3 angularAcceleration{0.0f};
    glm::vec3 angularImpulse{0.0f};
    glm::vec3 angularVelocityChange{0.0f};
};

} // namespace tl
