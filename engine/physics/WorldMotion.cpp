// Moving things between the Transforms and Bullet, and the per-body integration of gravity,
// forces and drag (the formula is in Rigidbody.h).
#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/World.h"
#include "engine/scene/GameObject.h"

namespace tl::physics_internal {

namespace {

// Carries poses into Bullet, turns the forces gathered on each body into velocities, and copies
// the results back. syncPoses compares the current poses with those last placed or written, so
// only things moved from outside are placed again. integrate uses the world inertia that syncPoses
// refreshes, so it comes after it, and writeBack follows once Bullet has moved the bodies.
// writeBack also records the pose it stored, which is what syncPoses compares against next time.
glm::vec3 zeroFrozen(glm::vec3 v, RigidbodyConstraints constraints, RigidbodyConstraints x,
                     RigidbodyConstraints y, RigidbodyConstraints z) {
    if (hasAny(constraints, x)) v.x = 0.0f;
    if (hasAny(constraints, y)) v.y = 0.0f;
    if (hasAny(constraints, z)) v.z = 0.0f;
    return v;
}

// Works on world axes. Both integrate and writeBack apply it, so the stored velocity of a dynamic
// body has no part along a frozen axis.
glm::vec3 zeroFrozenLinear(const glm::vec3& v, RigidbodyConstraints c) {
    return zeroFrozen(v, c, RigidbodyConstraints::FreezePositionX,
                      RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
}

glm::vec3 zeroFrozenAngular(const glm::vec3& v, RigidbodyConstraints c) {
    return zeroFrozen(v, c, RigidbodyConstraints::FreezeRotationX,
                      RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
}

} // namespace

// Leaves Bullet's broadphase bounds alone; syncPoses updates them after the call.
void World::placeStandalone(ColliderRecord& c) {
    c.placedPosition = c.pose.position;
    c.placedRotation = c.pose.rotation;
    c.object->setWorldTransform(poseTransform(c.pose) * c.shapeOffset);
    c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
    // The grid holds bounds computed from the old place, so findBallTouches has to rebuild it
    // before its next lookup.
    if (c.indexed) m_ballTriggersDirty = true;
}

void World::syncPoses() {
    for (auto& record : m_bodies) {
        BodyRecord& b = *record;
        if (!b.inWorld) continue;
        btRigidBody& rb = *b.rb;
        const btTransform frame = poseTransform(b.pose);
        if (b.mode != BodyMode::Dynamic) {
            // Bullet derives the velocity of a kinematic body from where it was put; one left
            // where it stands keeps its place and bounds.
            if (!(rb.getWorldTransform() == frame)) {
                rb.setWorldTransform(frame);
                m_world.updateSingleAabb(&rb);
            }
        } else if (!b.written || b.pose.position != b.writtenPosition ||
                   b.pose.rotation != b.writtenRotation) {
            // Reached when the pose is not the one writeBack recorded, meaning something else
            // moved the Transform. Otherwise Bullet's own transform is kept.
            rb.setWorldTransform(frame);
            rb.setInterpolationWorldTransform(frame);
            // The world inertia depends on the rotation, and integrate reads it for torques.
            rb.updateInertiaTensor();
            m_world.updateSingleAabb(&rb);
            b.writtenPosition = b.pose.position;
            b.writtenRotation = b.pose.rotation;
            b.written = true;
        }
        // Colliders on children may have moved relative to the body.
        bool moved = false;
        // A child's place is its collider's pose seen from the body: body at x = 10 and collider
        // at x = 12, unrotated and without offset, give 2, and moving both by 1 still gives 2.
        const btTransform inverse = frame.inverse();
        for (ColliderRecord* c : b.solids) {
            const btTransform local = inverse * poseTransform(c->pose) * c->shapeOffset;
            if (local.getOrigin() != c->childTransform.getOrigin() ||
                local.getRotation() != c->childTransform.getRotation()) {
                c->childTransform = local;
                // The false puts off recomputing the compound's bounds, which is done once after
                // the loop however many children moved.
                b.compound->updateChildTransform(c->childIndex, local, false);
                moved = true;
            }
        }
        if (moved) {
            b.compound->recalculateLocalAabb();
            m_world.updateSingleAabb(&rb);
        }
    }
    for (ColliderRecord* record : m_refreshed) {
        ColliderRecord& c = *record;
        if (!c.object) continue;
        // Skipping a collider that stands still also avoids marking the trigger grid dirty for
        // nothing.
        if (c.pose.position == c.placedPosition && c.pose.rotation == c.placedRotation) continue;
        placeStandalone(c);
        m_world.updateSingleAabb(c.object.get());
    }
}

void World::integrate(float dt) {
    for (auto& record : m_bodies) {
        BodyRecord& b = *record;
        Rigidbody& r = *b.rigidbody;
        // Taken and cleared before the mode is looked at, so forces on a body that is out of the
        // world or not dynamic are dropped instead of piling up.
        const AppliedForces f = r.m_forces;
        r.m_forces = AppliedForces{};
        if (!b.inWorld) continue;
        if (b.mode != BodyMode::Dynamic) {
            b.stepVelocity = r.m_velocity;
            continue;
        }
        btRigidBody& rb = *b.rb;
        // Force and impulse are divided by mass; acceleration, gravity and velocityChange are not.
        // With mass 2 and dt 0.02, a force of 10 adds 0.1 to the speed and an impulse of 10 adds
        // 5.
        const float inverseMass = 1.0f / r.m_mass;
        const glm::vec3 g = r.m_useGravity ? gravity : glm::vec3(0.0f);
        glm::vec3 v = r.m_velocity + (f.force * inverseMass + f.acceleration + g) * dt +
                      f.impulse * inverseMass + f.velocityChange;
        const btVector3 angularImpulse = toBt(f.torque * dt + f.angularImpulse);
        glm::vec3 w = r.m_angularVelocity + toGlm(rb.getInvInertiaTensorWorld() * angularImpulse) +
                      f.angularAcceleration * dt + f.angularVelocityChange;
        // Dividing keeps the direction however strong the drag: drag 100 at dt 0.02 divides by 3,
        // where multiplying by 1 - 2 would reverse the motion.
        v = zeroFrozenLinear(v, b.constraints) / (1.0f + r.m_drag * dt);
        w = zeroFrozenAngular(w, b.constraints) / (1.0f + r.m_angularDrag * dt);
        const float spin = glm::length(w);
        // Scales the whole vector, so the axis of spin is kept: a spin of 14 with a limit of 7
        // halves each component.
        if (spin > r.m_maxAngularVelocity) w *= r.m_maxAngularVelocity / spin;
        r.m_velocity = v;
        r.m_angularVelocity = w;
        // Velocity going into the step, before contacts change it; gatherEvents hands it to the
        // collision events.
        b.stepVelocity = v;
        rb.setLinearVelocity(toBt(v));
        rb.setAngularVelocity(toBt(w));
    }
}

void World::writeBack() {
    std::vector<BodyRecord*> order;
    for (auto& record : m_bodies)
        if (record->inWorld) order.push_back(record.get());
    // Parents before children: a parent's move carries its children along.
    std::stable_sort(order.begin(), order.end(), [](const BodyRecord* a, const BodyRecord* b) {
        return a->pose.depth < b->pose.depth;
    });
    for (BodyRecord* b : order) {
        Rigidbody& r = *b->rigidbody;
        const btRigidBody& rb = *b->rb;
        if (b->mode == BodyMode::Kinematic) {
            // A kinematic body follows its Transform, so only the velocities Bullet derived from
            // its movement are copied back.
            r.m_velocity = toGlm(rb.getLinearVelocity());
            r.m_angularVelocity = toGlm(rb.getAngularVelocity());
            continue;
        }
        if (b->mode != BodyMode::Dynamic) continue;
        const btTransform& t = rb.getWorldTransform();
        Transform& transform = r.gameObject().transform();
        transform.setPosition(toGlm(t.getOrigin()));
        transform.setRotation(glm::normalize(toGlm(t.getRotation())));
        // Read back instead of reusing t, because going through the parent and the normalization
        // can change the last bits, and the exact comparison in syncPoses would take that for a
        // move.
        const Pose written = worldPose(r.gameObject());
        b->writtenPosition = written.position;
        b->writtenRotation = written.rotation;
        b->written = true;
        r.m_velocity = zeroFrozenLinear(toGlm(rb.getLinearVelocity()), b->constraints);
        r.m_angularVelocity = zeroFrozenAngular(toGlm(rb.getAngularVelocity()), b->constraints);
    }
}

} // namespace tl::physics_internal
