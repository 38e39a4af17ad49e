/*
 * Drives a set of bodies along a track path as one train with a single speed, and lets them go
 * free when it derails. place() checks the bodies, lays the path and marks them driven;
 * driveBodies() then sums what acts on them along the track into a new m_speed, advances the path
 * and has placeBodies() pose each body at its offset. m_order and m_spin go by index into bodies,
 * so that list must keep its size and order once placed.
 */
#include "engine/rail/RailTrain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/physics/Rigidbody.h"
#include "engine/rail/RailPiece.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"

namespace tl {

namespace {

// Below this share of an axis along the track (or the axle), freezing that axis does not hold.
constexpr float kHoldingShare = 1e-3f;

// On level track along z, a frozen z holds the train and a frozen y does not; the small threshold
// keeps rounding in the direction from counting as a share.
bool frozenAlong(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z, const glm::vec3& direction) {
    return (hasAny(set, x) && std::abs(direction.x) > kHoldingShare) ||
           (hasAny(set, y) && std::abs(direction.y) > kHoldingShare) ||
           (hasAny(set, z) && std::abs(direction.z) > kHoldingShare);
}

int depthOf(const GameObject& o) {
    int depth = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

} // namespace

RailTrain::RailTrain(const RailTrain& other)
    : Behaviour<RailTrain>(other), BodyDriver(other), startPiece(other.startPiece),
      startDistance(other.startDistance), startDirection(other.startDirection),
      bodies(other.bodies) {}

// m_failed keeps start() and driveBodies() from trying, and logging, again; a successful place()
// clears it.
bool RailTrain::refuse(const std::string& why) {
    engine().log().error("RailTrain '" + gameObject().name() + "': " + why +
                         "; it is not on the track");
    m_failed = true;
    return false;
}

bool RailTrain::place(RailPiece& piece, float distance, int direction) {
    // Until all checks and the lay have passed, only m_failed changes, so the bodies of a refused
    // train are not touched.
    if (bodies.empty()) return refuse("it has no bodies");
    float length = 0.0f;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const RailBody& b = bodies[i];
        const std::string which = "body " + std::to_string(i);
        if (!b.body) return refuse(which + " has no Rigidbody");
        if (!std::isfinite(b.offset) || b.offset < 0.0f)
            return refuse(which + " needs an offset of 0 or more");
        if (!std::isfinite(b.wheelRadius) || b.wheelRadius < 0.0f)
            return refuse(which + " needs a wheel radius of 0 (no wheel) or more");
        if (!std::isfinite(b.mount.x) || !std::isfinite(b.mount.y))
            return refuse(which + " has a mount that is not a number");
        length = std::max(length, b.offset);
    }
    TrackPath path;
    if (const std::string error = path.lay(piece, distance, direction, length); !error.empty())
        return refuse(error);
    m_path = std::move(path);

    const int group = engine().system<PhysicsWorld>().newCollisionGroup();
    m_order.clear();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody& rb = *bodies[i].body;
        rb.setDriven(true);
        rb.setCollisionGroup(group);
        // Requests made before placement are taken and dropped, so they do not set the speed of
        // the first step.
        rb.takeVelocityRequest();
        rb.takeAngularVelocityRequest();
        m_order.push_back(i);
    }
    // Parents come before children, since moving a parent carries its children with it; equal
    // depths keep the list's order.
    std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) {
        return depthOf(bodies[a].body->gameObject()) < depthOf(bodies[b].body->gameObject());
    });
    m_spin.assign(bodies.size(), 0.0f);
    m_speed = 0.0f;
    m_placed = true;
    m_derailed = false;
    m_failed = false;
    placeBodies(0.0f);
    return true;
}

void RailTrain::start() {
    if (m_placed || m_failed) return;
    RailPiece* piece = startPiece.get();
    if (!piece) {
        refuse("it has no start piece");
        return;
    }
    place(*piece, startDistance, startDirection);
}

void RailTrain::onEnable() {
    engine().system<PhysicsWorld>().addDriver(*this);
    m_driving = true;
}

void RailTrain::onDisable() {
    if (m_driving) engine().system<PhysicsWorld>().removeDriver(*this);
    m_driving = false;
}

void RailTrain::onDestroy() {
    // Bodies that outlive their train are no longer held by anything: they go free.
    if (isOnRails())
        for (RailBody& b : bodies)
            if (b.body) b.body->setDriven(false);
}

void RailTrain::remapReferences(const CloneMap& map) {
    for (RailBody& b : bodies)
        map.remap(b.body);
}

RailTrain::Frame RailTrain::frameAt(float offset) const {
    const TrackPath::Where where = m_path.at(offset);
    Frame f;
    f.position = where.position;
    f.forward = where.tangent;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Near vertical, world up is almost parallel to the track and gives no usable right vector.
    // Elsewhere right stays level: the frame follows slopes but has no roll.
    if (std::abs(glm::dot(up, f.forward)) > 0.999f) up = glm::vec3(0.0f, 0.0f, -1.0f);
    f.right = glm::normalize(glm::cross(up, f.forward));
    f.up = glm::cross(f.forward, f.right);
    f.rotation = glm::normalize(glm::quat_cast(glm::mat3(f.right, f.up, f.forward)));
    return f;
}

void RailTrain::driveBodies(float dt) {
    if (!m_placed && !m_failed && startPiece) start();
    if (!isOnRails()) return;
    if (!m_path.intact()) {
        derail();
        return;
    }
    const glm::vec3 gravity = engine().system<PhysicsWorld>().gravity();
    double mass = 0.0;
    double rotationalMass = 0.0;
    double impulse = 0.0;
    double dragged = 0.0;
    float fastest = std::numeric_limits<float>::infinity();
    bool held = false;
    std::optional<float> asked;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const RailBody& entry = bodies[i];
        Rigidbody* rb = entry.body.get();
        if (!rb) continue;
        const Frame frame = frameAt(entry.offset);
        const glm::vec3 t = frame.forward;
        const float m = rb->mass();
        const AppliedForces& f = rb->appliedForces();
        mass += m;
        // All terms become momentum along the track at this body: forces count over dt, while
        // accelerations and velocity changes are multiplied by the mass.
        impulse +=
            glm::dot(f.force * dt + f.impulse + m * (f.acceleration * dt + f.velocityChange), t);
        if (rb->useGravity()) impulse += m * glm::dot(gravity, t) * dt;
        // Each body would keep 1 / (1 + drag * dt) of its speed, weighted by mass. Two bodies of
        // 1000 kg with drags 0 and 1 at dt = 0.02 sum to 1980.4 of 2000, so the train keeps 0.990.
        dragged += m / (1.0f + rb->drag() * dt);
        held = held || frozenAlong(rb->constraints(), RigidbodyConstraints::FreezePositionX,
                                   RigidbodyConstraints::FreezePositionY,
                                   RigidbodyConstraints::FreezePositionZ, t);
        // The last request in the list wins, and a wheel's spin request beats a velocity request
        // on the same body.
        if (auto v = rb->takeVelocityRequest()) asked = glm::dot(*v, t);
        const auto spinAsked = rb->takeAngularVelocityRequest();
        if (entry.wheelRadius <= 0.0f) continue;

        const float r = entry.wheelRadius;
        const glm::vec3 axle = rb->transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        // +1 when a positive spin about the body's own x axis rolls the train forward, -1 when the
        // wheel is mounted the other way round.
        const float rolls = glm::dot(glm::cross(axle, frame.up), t) >= 0.0f ? 1.0f : -1.0f;
        // A solid disc: k comes to half the mass whatever the radius, so a 100 kg wheel resists
        // speeding up like 150 kg.
        const float inertia = 0.5f * m * r * r;
        const float k = inertia / (r * r);
        rotationalMass += k;
        const glm::vec3 angular = f.torque * dt + f.angularImpulse +
                                  inertia * (f.angularAcceleration * dt + f.angularVelocityChange);
        // Dividing by the radius turns spin into push at the rail: 200 N m on a 0.5 m wheel pulls
        // like 400 N.
        impulse += rolls * glm::dot(angular, axle) / r;
        dragged += k / (1.0f + rb->angularDrag() * dt);
        // The wheel with the lowest rim speed limit caps the whole train: 50 rad/s at 0.4 m allows
        // 20 m/s. Without wheels the cap stays infinite.
        fastest = std::min(fastest, rb->maxAngularVelocity() * r);
        held = held || frozenAlong(rb->constraints(), RigidbodyConstraints::FreezeRotationX,
                                   RigidbodyConstraints::FreezeRotationY,
                                   RigidbodyConstraints::FreezeRotationZ, axle);
        if (spinAsked) asked = glm::dot(*spinAsked, axle) * r * rolls;
    }
    if (mass <= 0.0) return;

    const double total = mass + rotationalMass;
    // A requested speed replaces the old one before impulses, drag and cap apply. From 10 m/s, an
    // impulse of 400 on 2000 kg gives 10.2, and a drag factor of 0.99 then about 10.1.
    double v = asked.value_or(m_speed);
    if (held) {
        v = 0.0;
    } else {
        v += impulse / total;
        v *= dragged / total;
        v = std::clamp(v, -static_cast<double>(fastest), static_cast<double>(fastest));
    }
    m_speed = static_cast<float>(v);
    const TrackPath::Move move = m_path.advance(m_speed * dt);
    placeBodies(dt);
    // Left until the bodies stand at their new places with the new speed, which the fall starts
    // from.
    if (move == TrackPath::Move::RanOff) derail();
}

void RailTrain::placeBodies(float dt) {
    for (std::size_t i : m_order) {
        const RailBody& entry = bodies[i];
        Rigidbody* rb = entry.body.get();
        if (!rb) continue;
        const Frame frame = frameAt(entry.offset);
        const glm::vec3 position =
            frame.position + frame.right * entry.mount.x + frame.up * entry.mount.y;
        glm::quat rotation = frame.rotation * entry.mountRotation;
        glm::vec3 spin(0.0f);
        if (entry.wheelRadius > 0.0f) {
            const glm::vec3 axle = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
            const float rolls =
                glm::dot(glm::cross(axle, frame.up), frame.forward) >= 0.0f ? 1.0f : -1.0f;
            const float rate = m_speed * rolls / entry.wheelRadius;
            // Kept within half a turn either way, so the angle does not grow and lose precision on
            // a long run. At 5 m/s a 0.5 m wheel turns 0.2 rad in 0.02 s.
            m_spin[i] = std::remainder(m_spin[i] + rate * dt, 2.0f * 3.14159265f);
            rotation = rotation * glm::angleAxis(m_spin[i], glm::vec3(1.0f, 0.0f, 0.0f));
            spin = axle * rate;
        }
        rb->drive(position, glm::normalize(rotation), frame.forward * m_speed, spin);
    }
}

void RailTrain::derail() {
    if (!isOnRails()) return;
    m_derailed = true;
    // Their velocities and spins are already those along the track: the fall starts from them.
    for (RailBody& b : bodies)
        if (b.body) b.body->setDriven(false);
}

} // namespace tl
