/*
 * Ties colliders, rigidbodies and joints to their Bullet counterparts, decides which of them may
 * meet, and runs the physics step. Registration only creates a record and raises a dirty flag; the
 * Bullet side is brought up to date by refresh at the next step. Component and record point at
 * each other, so removal clears the component's pointers before the record is freed. A step runs
 * the drivers, refreshes structure and poses, integrates, lets Bullet simulate, writes placements
 * back and delivers events last.
 */
#include "engine/physics/World.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"

namespace tl::physics_internal {

namespace {

// Bullet asks this about every pair of compound children before testing them. It only reads
// the shapes' own records, so one function serves every world in the process.
bool childShapesMayMeet(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const auto* a = static_cast<const ColliderRecord*>(shape0->getUserPointer());
    const auto* b = static_cast<const ColliderRecord*>(shape1->getUserPointer());
    // Without a record on both sides there is no layer to judge by, so the pair is left to Bullet.
    if (!a || !b || !a->world) return true;
    if (a->excluded || b->excluded) return false;
    // Balls meet indexed triggers through the grid instead.
    if ((a->indexed && shape1->getShapeType() == SPHERE_SHAPE_PROXYTYPE) ||
        (b->indexed && shape0->getShapeType() == SPHERE_SHAPE_PROXYTYPE))
        return false;
    return a->world->layersMeet(a->layer, b->layer);
}

} // namespace

Pose worldPose(const GameObject& object) {
    // The object and its first 31 ancestors fit on the stack; only deeper chains allocate.
    const GameObject* chain[32];
    std::vector<const GameObject*> deep;
    int count = 0;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (count < 32)
            chain[count] = o;
        else
            deep.push_back(o);
        ++count;
    }
    Pose pose;
    pose.depth = count - 1;
    std::size_t hash = 1469598103934665603ull;
    // Index 0 is the object itself, so counting down composes from the root. In a chain of 34, i =
    // 33 reads deep[1], the root.
    for (int i = count - 1; i >= 0; --i) {
        const GameObject* o = i < 32 ? chain[i] : deep[static_cast<std::size_t>(i - 32)];
        const Transform& t = o->transform();
        // Position comes first, while rotation and scale still hold only the parents' part. With a
        // parent at x = 5 and scale 2, a child at local x = 1 lands at 5 + 2 * 1 = 7.
        pose.position += pose.rotation * (pose.scale * t.localPosition());
        pose.rotation = pose.rotation * t.localRotation();
        pose.scale *= t.localScale();
        // Multiplying after each XOR makes the order of the ancestors count, not just which they
        // are.
        hash = (hash ^ o->sequence()) * 1099511628211ull;
    }
    pose.chain = hash;
    return pose;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    return a && b && world->mayMeet(*a, *b);
}

btDefaultCollisionConstructionInfo World::poolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = 512;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return sizes;
}

World::World(Engine& engine) : m_engine(engine) {
    // All bits set: every layer meets every other until setLayersMeet says otherwise.
    m_meets.fill(0xffffffffu);
    m_world.setGravity(btVector3(0, 0, 0)); // gravity is integrated per body (see Rigidbody.h)
    m_world.setForceUpdateAllAabbs(false);  // static objects update their bounds when moved
    m_filter.world = this;
    m_world.getPairCache()->setOverlapFilterCallback(&m_filter);
    gCompoundChildShapePairCallback = &childShapesMayMeet;
    gCompoundCompoundChildShapePairCallback = &childShapesMayMeet;
}

// The records are destroyed before m_world, being declared after it, so everything must leave the
// Bullet world here or it would keep dangling pointers. Constraints go first because they refer to
// bodies. Clearing the components' pointers keeps a later onDisable from calling into a destroyed
// World.
World::~World() {
    for (auto& [serial, joint] : m_joints) {
        if (joint->constraint) m_world.removeConstraint(joint->constraint.get());
        if (joint->joint) joint->joint->m_world = nullptr;
    }
    for (auto& body : m_bodies) {
        removeBodyFromWorld(*body);
        if (body->rigidbody) {
            body->rigidbody->m_record = nullptr;
            body->rigidbody->m_world = nullptr;
        }
    }
    for (auto& collider : m_colliders) {
        if (collider->object) m_world.removeCollisionObject(collider->object.get());
        if (collider->collider) {
            collider->collider->m_record = nullptr;
            collider->collider->m_world = nullptr;
        }
    }
}

void World::reportError(const std::string& text) {
    m_engine.log().error(text);
}

void World::addCollider(Collider& collider) {
    if (collider.m_record) return;
    // The serial is given once and kept through disabling, so a collider enabled again returns to
    // its old place in the creation order.
    if (collider.m_serial == 0) collider.m_serial = m_nextSerial++;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->serial = collider.m_serial;
    record->world = this;
    collider.m_record = record.get();
    collider.m_world = this;
    m_colliders.add(std::move(record));
    m_structureDirty = true;
}

void World::removeCollider(Collider& collider) {
    ColliderRecord* record = collider.m_record;
    if (!record) return;
    // Both calls need the record, so they come before m_colliders.remove, which frees it.
    unplace(*record);
    forgetPairsOf(record->serial);
    collider.m_record = nullptr;
    collider.m_world = nullptr;
    m_colliders.remove(record->serial);
    m_structureDirty = true;
}

void World::addBody(Rigidbody& body) {
    if (body.m_record) return;
    // Two bodies would both write the object's placement.
    for (const Rigidbody* other : body.gameObject().getComponents<Rigidbody>())
        if (other != &body && other->m_record) {
            reportError("'" + body.gameObject().name() +
                        "' already has a Rigidbody; a second one takes no part");
            return;
        }
    if (body.m_serial == 0) body.m_serial = m_nextSerial++;
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &body;
    record->serial = body.m_serial;
    body.m_record = record.get();
    body.m_world = this;
    m_bodies.add(std::move(record));
    m_structureDirty = true;
    if (!m_joints.empty()) m_jointsDirty = true; // a joint may have been waiting for this body
}

// Drops the constraints of every joint, not only those tied to this body; the joint records stay,
// so the constraints can be built again.
void World::removeBody(Rigidbody& body) {
    BodyRecord* record = body.m_record;
    if (!record) return;
    // Constraints go before their body leaves the Bullet world; rebuilt at the next refresh.
    for (auto& [serial, joint] : m_joints)
        if (joint->constraint) {
            m_world.removeConstraint(joint->constraint.get());
            joint->constraint.reset();
        }
    m_jointsDirty = true;
    removeBodyFromWorld(*record);
    // Its colliders are static (or join a body further up) from the next refresh on.
    for (ColliderRecord* c : std::vector<ColliderRecord*>(record->solids))
        unplace(*c);
    // Walks a copy, as above, so the loop stays valid if unplace changes the body's own lists.
    for (ColliderRecord* c : std::vector<ColliderRecord*>(record->triggers))
        unplace(*c);
    body.m_record = nullptr;
    body.m_world = nullptr;
    m_bodies.remove(record->serial);
    m_structureDirty = true;
}

void World::addJoint(Joint& joint) {
    if (joint.m_world) return;
    if (joint.m_serial == 0) joint.m_serial = m_nextSerial++;
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    record->serial = joint.m_serial;
    joint.m_world = this;
    m_joints.emplace(record->serial, std::move(record));
    // The constraint is built later, so a joint may be enabled before its bodies are.
    m_jointsDirty = true;
}

void World::removeJoint(Joint& joint) {
    auto it = m_joints.find(joint.m_serial);
    // Serials start at 1, so a joint that was never added (serial 0) finds nothing. The pointer
    // check covers a serial handed out by another World, since each counts for itself.
    if (it == m_joints.end() || it->second->joint != &joint) return;
    if (it->second->constraint) m_world.removeConstraint(it->second->constraint.get());
    joint.m_world = nullptr;
    m_joints.erase(it);
}

void World::addDriver(BodyDriver& driver) {
    // Adding a driver twice has no effect; otherwise it would drive its bodies twice per step.
    if (std::find(m_drivers.begin(), m_drivers.end(), &driver) == m_drivers.end())
        m_drivers.push_back(&driver);
}

void World::removeDriver(BodyDriver& driver) {
    std::erase(m_drivers, &driver);
}

// Both directions are written because layersMeet reads only the row of `a`. For layers 3 and 5,
// bit 5 changes in m_meets[3] and bit 3 in m_meets[5]. Both arguments index m_meets, so they must
// be below kLayerCount.
void World::setLayersMeet(int a, int b, bool meet) {
    const bool was = layersMeet(a, b);
    if (was == meet) return;
    if (meet) {
        m_meets[a] |= 1u << b;
        m_meets[b] |= 1u << a;
    } else {
        m_meets[a] &= ~(1u << b);
        m_meets[b] &= ~(1u << a);
    }
    // Pairs already in Bullet's cache were accepted or left out under the old rule, so the filter
    // has to be applied again.
    m_refilter = true;
}

bool World::anyLayersMeet(std::uint32_t setA, std::uint32_t setB) const {
    // `rest & (rest - 1)` clears the lowest set bit: 0b1010 visits layer 1, then layer 3. The loop
    // condition also keeps zero away from __builtin_ctz, whose result is undefined for it.
    for (std::uint32_t rest = setA; rest; rest &= rest - 1) {
        const int layer = __builtin_ctz(rest);
        if (m_meets[layer] & setB) return true;
    }
    return false;
}

namespace {
struct Side {
    const BodyRecord* body = nullptr;
    bool trigger = false;
    bool rail = false;
    bool indexed = false;
    std::uint32_t layers = 0;
};

// Needs a non-null user pointer, which mayMeet checks first. A body answers with the union of its
// solids' layers, a standalone collider with its single layer bit; a body's trigger still names
// its body.
Side sideOf(const btCollisionObject& object) {
    Side side;
    if (object.getUserIndex() == kBody) {
        const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
        side.body = body;
        side.layers = body->layers;
    } else {
        const auto* c = static_cast<const ColliderRecord*>(object.getUserPointer());
        side.body = c->body;
        side.trigger = c->trigger;
        side.rail = c->rail;
        side.indexed = c->indexed;
        side.layers = 1u << c->layer;
    }
    return side;
}
} // namespace

bool World::mayMeet(const btCollisionObject& a, const btCollisionObject& b) const {
    if (!a.getUserPointer() || !b.getUserPointer()) return false;
    const Side sa = sideOf(a);
    const Side sb = sideOf(b);
    if (sa.layers == 0 || sb.layers == 0) return false; // a body with no solid collider
    if (!sa.body && !sb.body) return false;
    // Keeps a body's triggers from meeting its own solids.
    if (sa.body == sb.body) return false;
    // Group 0 means no group, so two bodies left at the default still meet.
    if (sa.body && sb.body && sa.body->group != 0 && sa.body->group == sb.body->group) return false;
    if (sa.rail && sb.body && sb.body->mode == BodyMode::Driven) return false;
    if (sb.rail && sa.body && sa.body->mode == BodyMode::Driven) return false;
    if ((sa.indexed && sb.body && sb.body->allBalls) ||
        (sb.indexed && sa.body && sa.body->allBalls))
        return false;
    // A trigger lets the pair through even when the body is kinematic, so a kinematic body can
    // still set off static triggers.
    const bool anyTrigger = sa.trigger || sb.trigger;
    const bool reports =
        (sa.body && sa.body->reportsCollisions()) || (sb.body && sb.body->reportsCollisions());
    // Kinematic against static or kinematic: neither pushes nor reports.
    if (!anyTrigger && !reports) return false;
    // For a body this is a coarse answer: with solids on layers 1 and 2 it passes if either layer
    // meets the other side, and childShapesMayMeet then sorts out the single colliders.
    return anyLayersMeet(sa.layers, sb.layers);
}

ColliderRecord* World::colliderOf(const btCollisionObject& object, int childIndex) const {
    if (object.getUserIndex() != kBody)
        return static_cast<ColliderRecord*>(object.getUserPointer());
    const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
    if (!body || body->solids.empty()) return nullptr;
    // With a single solid the index is ignored, so a caller without a child index (-1) still gets
    // the collider.
    if (body->solids.size() == 1) return body->solids.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return nullptr;
    // Relies on `solids` having the same order as the children of the compound.
    return body->solids[static_cast<std::size_t>(childIndex)];
}

void World::step(float dt) {
    // Iterates over a copy because a driver may add or remove drivers while it runs. The lookup
    // skips one removed earlier in this loop; one added now waits for the next step.
    for (BodyDriver* driver : std::vector<BodyDriver*>(m_drivers))
        if (std::find(m_drivers.begin(), m_drivers.end(), driver) != m_drivers.end())
            driver->driveBodies(dt);
    // Comes after the drivers, so placements they have just written are taken in during this same
    // step.
    refresh();
    syncPoses();
    integrate(dt);
    findBallTouches();
    {
        ProfileScope phase(m_engine.profile(), FramePhase::Bullet);
        // With 0 substeps Bullet advances once by exactly dt instead of saving up time, which
        // matches the single integrate(dt) above.
        m_world.stepSimulation(dt, 0, dt);
    }
    writeBack();
    // Runs after writeBack, so handlers see the new Transforms. The whole list is gathered before
    // the first event goes out, so what a handler changes cannot disturb the gathering.
    deliver(gatherEvents());
}

} // namespace tl::physics_internal
