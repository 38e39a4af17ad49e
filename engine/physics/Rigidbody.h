#pragma once
/// Rigidbody: puts its object (and the colliders on it and on its children) under physics.
///
/// A body is dynamic (moved by the simulation: gravity, forces, contacts), kinematic (it follows
/// its Transform and pushes dynamic bodies without being pushed), or driven (a BodyDriver such
/// as a rail-bound train places it each step; to contacts it is like a kinematic body, to events
/// like a dynamic one).
///
/// Each physics step of a dynamic body, with dt the step:
///   v ← (v + (F/m + a + g) × dt + J/m + Δv) / (1 + drag × dt)
///   ω ← (ω + I⁻¹ × (τ × dt + L) + α × dt + Δω) / (1 + angularDrag × dt), then |ω| ≤
///   maxAngularVelocity
/// where F, a, J, Δv (τ, α, L, Δω) are what addForce (addTorque) gathered in each ForceMode, g is
/// the world's gravity when useGravity is set, and I the inertia from the colliders. Frozen axes
/// (constraints) stay at zero. Then the simulation moves the body and resolves contacts, and the
/// body's new placement is written to its Transform. Moving the Transform of a dynamic body
/// between steps teleports it.
///
/// Bodies never fall asleep.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace tl {

namespace physics_internal {
struct BodyRecord;
class World;
} // namespace physics_internal

class Rigidbody : public Behaviour<Rigidbody> {
  public:
    Rigidbody() = default;
    /// A copy has the same settings and velocities, and nothing gathered.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// Kilograms, > 0. Default 1.
    float mass() const { return m_mass; }
    void setMass(float kilograms);
    /// Linear drag per second, >= 0 (see the step above). Default 0.
    float drag() const { return m_drag; }
    void setDrag(float perSecond);
    /// Angular drag per second, >= 0. Default 0.05.
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float perSecond);
    /// Highest spin, radians per second, >= 0. Default 7.
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void setMaxAngularVelocity(float radiansPerSecond);

    /// World velocity, m/s. For a kinematic body: the velocity of its last step's motion; for a
    /// driven body: what its driver last gave it (setting it is a request to the driver).
    glm::vec3 velocity() const { return m_velocity; }
    void setVelocity(const glm::vec3& metresPerSecond);
    /// World angular velocity, rad/s (axis × rate).
    glm::vec3 angularVelocity() const { return m_angularVelocity; }
    void setAngularVelocity(const glm::vec3& radiansPerSecond);

    /// Gravity acts on the body. Default true.
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool use) { m_useGravity = use; }
    /// The body follows its Transform instead of the simulation. Default false.
    bool isKinematic() const { return m_isKinematic; }
    void setIsKinematic(bool kinematic) { m_isKinematic = kinematic; }

    RigidbodyConstraints constraints() const { return m_constraints; }
    void setConstraints(RigidbodyConstraints constraints) { m_constraints = constraints; }

    /// Adds to what acts on the body in the next step; world axes.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addForce(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        addForce(glm::vec3(x, y, z), mode);
    }
    /// The same in the body's own axes (its Transform's rotation now).
    void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        addRelativeForce(glm::vec3(x, y, z), mode);
    }
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        addTorque(glm::vec3(x, y, z), mode);
    }
    void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        addRelativeTorque(glm::vec3(x, y, z), mode);
    }

    /// Bodies sharing a non-zero group never touch each other (the parts of one vehicle).
    int collisionGroup() const { return m_collisionGroup; }
    void setCollisionGroup(int group) { m_collisionGroup = group; }

    // For body drivers (see BodyDriver in PhysicsWorld.h).

    /// The body is placed by a driver each step instead of by the simulation.
    bool isDriven() const { return m_driven; }
    void setDriven(bool driven) { m_driven = driven; }
    /// What addForce / addTorque gathered since the last step (cleared by the step).
    const AppliedForces& appliedForces() const { return m_forces; }
    /// A setVelocity / setAngularVelocity made since the driver last looked, taken once.
    std::optional<glm::vec3> takeVelocityRequest();
    std::optional<glm::vec3> takeAngularVelocityRequest();
    /// Places a driven body: writes its Transform's world placement and its velocities.
    void drive(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& velocity,
               const glm::vec3& angularVelocity);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class physics_internal::World;

    /// Invalid settings are refused with an error line; before the body is awake the line waits
    /// for awake, since there is no log to reach yet.
    void refuse(const std::string& what);

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_maxAngularVelocity = 7.0f;
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_driven = false;
    int m_collisionGroup = 0;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    AppliedForces m_forces;
    std::optional<glm::vec3> m_velocityRequest;
    std::optional<glm::vec3> m_angularVelocityRequest;
    std::vector<std::string> m_pendingErrors;
    bool m_awake = false;

    std::uint64_t m_serial = 0;
    physics_internal::BodyRecord* m_record = nullptr;
    physics_internal::World* m_world = nullptr;
};

} // namespace tl
