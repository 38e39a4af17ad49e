/*
 * Holds a body's settings, velocities and gathered forces, and checks each value before it is
 * stored. Forces only add up here; the physics World, a friend of the class, does the integration.
 * Enabling the component registers it with that World, which fills in m_world and m_record, and
 * disabling it takes it out again. A driven body also keeps velocity requests, which its driver
 * collects and answers through drive.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <utility>

#include "engine/base/Finite.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/World.h"
#include "engine/scene/Engine.h"

namespace tl {

namespace {} // namespace

// Gathered forces, requests, pending errors, serial and record keep their defaults, so the copy
// registers as a body of its own when enabled and is not driven until a driver claims it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour<Rigidbody>(other), m_mass(other.m_mass), m_drag(other.m_drag),
      m_angularDrag(other.m_angularDrag), m_maxAngularVelocity(other.m_maxAngularVelocity),
      m_velocity(other.m_velocity), m_angularVelocity(other.m_angularVelocity),
      m_useGravity(other.m_useGravity), m_isKinematic(other.m_isKinematic), m_driven(false),
      m_collisionGroup(other.m_collisionGroup), m_constraints(other.m_constraints) {}

Rigidbody::~Rigidbody() = default;

// The waiting line is stored without the object's name; awake adds the name when it logs it.
void Rigidbody::refuse(const std::string& what) {
    if (m_awake)
        engine().log().error("Rigidbody on '" + gameObject().name() + "': " + what);
    else
        m_pendingErrors.push_back(what);
}

void Rigidbody::setMass(float kilograms) {
    // `!(x > 0)` also rejects NaN, which `x <= 0` would let through; isfinite is there for
    // infinity.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms))
        return refuse("mass must be above 0; kept as it was");
    m_mass = kilograms;
}

void Rigidbody::setDrag(float perSecond) {
    if (!(perSecond >= 0.0f) || !std::isfinite(perSecond))
        return refuse("drag must be 0 or more; kept as it was");
    m_drag = perSecond;
}

void Rigidbody::setAngularDrag(float perSecond) {
    if (!(perSecond >= 0.0f) || !std::isfinite(perSecond))
        return refuse("angular drag must be 0 or more; kept as it was");
    m_angularDrag = perSecond;
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    // Only NaN and negative values are refused, so infinity is accepted as a limit that never cuts
    // the spin.
    if (!(radiansPerSecond >= 0.0f) || std::isnan(radiansPerSecond))
        return refuse("maximum angular velocity must be 0 or more; kept as it was");
    m_maxAngularVelocity = radiansPerSecond;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (!isFinite(v)) return refuse("velocity must be finite; kept as it was");
    m_velocity = v;
    // The request holds one value: a second call before the driver looks replaces the first.
    if (m_driven) m_velocityRequest = v;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (!isFinite(w)) return refuse("angular velocity must be finite; kept as it was");
    m_angularVelocity = w;
    if (m_driven) m_angularVelocityRequest = w;
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (!isFinite(force)) return refuse("a force must be finite; ignored");
    // Each mode has its own sum because mass and step length enter differently; two Force calls of
    // 3 and 4 along x leave 7 in m_forces.force.
    switch (mode) {
    case ForceMode::Force:
        m_forces.force += force;
        break;
    case ForceMode::Acceleration:
        m_forces.acceleration += force;
        break;
    case ForceMode::Impulse:
        m_forces.impulse += force;
        break;
    case ForceMode::VelocityChange:
        m_forces.velocityChange += force;
        break;
    }
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (!isFinite(torque)) return refuse("a torque must be finite; ignored");
    switch (mode) {
    case ForceMode::Force:
        m_forces.torque += torque;
        break;
    case ForceMode::Acceleration:
        m_forces.angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        m_forces.angularImpulse += torque;
        break;
    case ForceMode::VelocityChange:
        m_forces.angularVelocityChange += torque;
        break;
    }
}

void Rigidbody::addRelativeForce(const glm::vec3& force, ForceMode mode) {
    // The rotation is applied at the call, so turning the body afterwards does not turn a force
    // already gathered.
    addForce(transform().rotation() * force, mode);
}

void Rigidbody::addRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    addTorque(transform().rotation() * torque, mode);
}

std::optional<glm::vec3> Rigidbody::takeVelocityRequest() {
    // The exchange empties the slot, so a second call without a new setVelocity returns nullopt.
    return std::exchange(m_velocityRequest, std::nullopt);
}

std::optional<glm::vec3> Rigidbody::takeAngularVelocityRequest() {
    return std::exchange(m_angularVelocityRequest, std::nullopt);
}

void Rigidbody::drive(const glm::vec3& position, const glm::quat& rotation,
                      const glm::vec3& velocity, const glm::vec3& angularVelocity) {
    Transform& t = transform();
    t.setPosition(position);
    t.setRotation(rotation);
    // Written straight to the fields: setVelocity would store a request on a driven body, and the
    // driver would get its own value back as one.
    m_velocity = velocity;
    m_angularVelocity = angularVelocity;
}

void Rigidbody::awake() {
    // Set before the loop, so any refusal from here on goes straight to the log instead of the
    // waiting list.
    m_awake = true;
    for (const std::string& error : std::exchange(m_pendingErrors, {}))
        engine().log().error("Rigidbody on '" + gameObject().name() + "': " + error);
}

void Rigidbody::onEnable() {
    engine().system<PhysicsWorld>().internals().addBody(*this);
}

void Rigidbody::onDisable() {
    // m_world is null when addBody turned this body down, or when the World was destroyed first
    // and cleared the pointer.
    if (m_world) m_world->removeBody(*this);
}

} // namespace tl
