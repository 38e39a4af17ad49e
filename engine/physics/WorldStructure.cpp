// Taking colliders, bodies and joints into the Bullet world, and keeping them in line with
// their components: who belongs to which body, shapes, layers, body modes.
#include <algorithm>
#include <cmath>

#include "engine/base/Finite.h"

#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/World.h"
#include "engine/scene/Engine.h"

// Index of this file:
// [SECTION] Helpers: shapes, volumes, inertia
// [SECTION] What changed and its refresh
// [SECTION] Shapes and their place in the world
// [SECTION] Bodies, filters and joints

namespace tl::physics_internal {

// [SECTION] Helpers: shapes, volumes, inertia

namespace {

// Used as both group and mask, so Bullet's own bit test rejects no pair between objects added
// here.
constexpr int kAllFilters = btBroadphaseProxy::AllFilter;

std::string describe(const Component& c) {
    return "'" + c.gameObject().name() + "'";
}

float shapeVolume(const ColliderRecord& c) {
    const btCollisionShape& s = *c.shape;
    switch (s.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
        return 8.0f * h.x() * h.y() * h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        const float r = static_cast<const btSphereShape&>(s).getRadius();
        return 4.18879f * r * r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(s);
        const float r = capsule.getRadius();
        return 3.14159f * r * r * 2.0f * capsule.getHalfHeight() + 4.18879f * r * r * r;
    }
    default:
        return 0.0f;
    }
}

// Inertia of unit mass spread over the solid colliders by volume, about the body's origin and
// axes. Bullet keeps a diagonal inertia, so the products of inertia are dropped.
btVector3 unitInertia(const std::vector<ColliderRecord*>& solids) {
    float total = 0.0f;
    for (const ColliderRecord* c : solids)
        total += shapeVolume(*c);
    btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const ColliderRecord* c : solids) {
        // Volumes of 1 and 3 give shares of 0.25 and 0.75. When no volume is known the mass is
        // split evenly, which also avoids dividing by zero.
        const float share =
            total > 0.0f ? shapeVolume(*c) / total : 1.0f / static_cast<float>(solids.size());
        btVector3 own(0, 0, 0);
        c->shape->calculateLocalInertia(share, own);
        const btMatrix3x3& r = c->childTransform.getBasis();
        // Turns the shape's diagonal inertia from its own axes into the body's: rotation times
        // diagonal times inverse rotation.
        const btMatrix3x3 rotated = r.scaled(own) * r.transpose();
        const btVector3 d = c->childTransform.getOrigin();
        // The parallel axis term for a shape away from the body's origin. An offset of (2, 0, 0)
        // gives the diagonal (0, 4, 4), which is then scaled by the share.
        const btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), //
                                -d.y() * d.x(), d.dot(d) - d.y() * d.y(), -d.y() * d.z(), //
                                -d.z() * d.x(), -d.z() * d.y(), d.dot(d) - d.z() * d.z());
        for (int i = 0; i < 3; ++i)
            sum[i] += rotated[i] + shift[i] * share;
    }
    // Bullet treats an inertia of zero as one that cannot be turned, so each axis keeps a small
    // positive value.
    return btVector3(std::max(sum[0][0], 1e-6f), std::max(sum[1][1], 1e-6f),
                     std::max(sum[2][2], 1e-6f));
}

} // namespace

// [SECTION] What changed and its refresh

void World::markChanged(ColliderRecord& record) {
    // The flag keeps a record from entering m_marked twice; refresh() clears both the list and the
    // flags. The list holds plain pointers, so a marked record has to stay alive until then.
    if (record.dirty) return;
    record.dirty = true;
    m_marked.push_back(&record);
}

// Goes through the whole subtree, because a moved parent changes the world pose of everything
// under it.
void World::markBelow(const GameObject& object) {
    for (const auto& component : object.components())
        if (Collider* c = componentAs<Collider>(component.get()); c && c->m_record)
            markChanged(*c->m_record);
    for (const GameObject* child : object.children())
        markBelow(*child);
}

// Static colliders are re-read only when something about them changed: their object or a
// parent moved or changed layer (the engine's watch list), their fields were marked, or the
// structure changed (a collider or body came or went, which re-reads everything). The
// colliders of bodies move with them and are re-read every step. What is re-read goes in
// creation order, as a whole pass would, so Bullet sees the same calls in the same order.
void World::refresh() {
    // The order of the passes matters. Bodies get their pose and Bullet object first, then
    // colliders join or leave them, then changed bodies are rebuilt with their final list of
    // solids. Joints come after that because they need bodies that are already in the world.
    const bool resolveOwners = m_structureDirty;
    for (const Ref<GameObject>& moved : m_engine.takeMovedObjects())
        if (const GameObject* o = moved.get()) markBelow(*o);
    for (auto& body : m_bodies)
        refreshBody(*body);
    m_refreshed.clear();
    if (m_structureDirty || !m_incremental) {
        for (auto& collider : m_colliders)
            m_refreshed.push_back(collider.get());
    } else {
        // Collects the colliders of bodies and the marked ones. A collider can be in both groups,
        // so after sorting by serial the duplicates are neighbours and unique() drops them:
        // serials 7, 3, 3 become 3, 7. A mesh excluded under a body is in neither of its lists and
        // is re-read only when marked or in a full pass.
        for (auto& body : m_bodies) {
            m_refreshed.insert(m_refreshed.end(), body->solids.begin(), body->solids.end());
            m_refreshed.insert(m_refreshed.end(), body->triggers.begin(), body->triggers.end());
        }
        m_refreshed.insert(m_refreshed.end(), m_marked.begin(), m_marked.end());
        std::sort(
            m_refreshed.begin(), m_refreshed.end(),
            [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
        m_refreshed.erase(std::unique(m_refreshed.begin(), m_refreshed.end()), m_refreshed.end());
    }
    m_marked.clear();
    for (ColliderRecord* collider : m_refreshed) {
        refreshCollider(*collider, resolveOwners);
        collider->dirty = false;
    }
    for (auto& body : m_bodies) {
        // rebuildBody() ends by adding the body again, which also clears readd, so a body needs
        // only one of the two branches.
        if (body->shapeDirty) {
            rebuildBody(*body);
        } else if (body->readd || !body->inWorld) {
            removeBodyFromWorld(*body);
            addBodyToWorld(*body);
        }
    }
    if (m_jointsDirty) rebuildJoints();
    if (m_refilter) refilterAll();
    m_structureDirty = false;
}

void World::refreshBody(BodyRecord& b) {
    Rigidbody& r = *b.rigidbody;
    b.pose = worldPose(r.gameObject());
    // First sight of this body. The placeholder shape, mass and inertia only let the Bullet object
    // exist; shapeDirty makes the same refresh() call rebuildBody(), which sets the real ones
    // before the body enters the world.
    if (!b.rb) {
        b.placeholder = std::make_unique<btSphereShape>(0.5f);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.placeholder.get(),
                                                      btVector3(1, 1, 1));
        info.m_startWorldTransform = poseTransform(b.pose);
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserIndex(kBody);
        b.rb->setUserPointer(&b);
        b.shapeDirty = true;
        // Driven wins over kinematic when both are set.
        b.mode = r.m_driven        ? BodyMode::Driven
                 : r.m_isKinematic ? BodyMode::Kinematic
                                   : BodyMode::Dynamic;
        b.group = r.m_collisionGroup;
        b.mass = r.m_mass;
        b.constraints = r.m_constraints;
        return;
    }
    const BodyMode mode = r.m_driven        ? BodyMode::Driven
                          : r.m_isKinematic ? BodyMode::Kinematic
                                            : BodyMode::Dynamic;
    // A new mode or group only raises readd here; refresh() takes the body out and adds it again
    // once the colliders are settled.
    if (mode != b.mode || r.m_collisionGroup != b.group) {
        b.mode = mode;
        b.group = r.m_collisionGroup;
        b.readd = true;
    }
    if (r.m_mass != b.mass || r.m_constraints != b.constraints) {
        b.mass = r.m_mass;
        // A body that is outside the world or about to be added again gets these values from
        // addBodyToWorld(), so nothing is applied twice.
        b.constraints = r.m_constraints;
        // Mass and frozen axes change in place; only a new mode or group changes the filtering.
        if (b.inWorld && !b.readd) applyDynamics(b);
    }
}

void World::refreshCollider(ColliderRecord& c, bool resolveOwner) {
    Collider& collider = *c.collider;
    const std::size_t previousChain = c.pose.chain;
    c.pose = worldPose(collider.gameObject());
    BodyRecord* owner = c.body;
    // The owning body is looked up again only when it may have changed: after a structure change,
    // for a collider not yet placed, or when pose.chain differs from last time. Otherwise the
    // known owner is kept.
    if (resolveOwner || !c.placed || c.pose.chain != previousChain) {
        Rigidbody* rb = collider.attachedRigidbody();
        owner = rb ? rb->m_record : nullptr;
    }
    const ShapeDesc desc = collider.shapeDesc();
    const auto* mesh =
        desc.kind == ShapeDesc::Kind::Mesh ? static_cast<const MeshCollider*>(&collider) : nullptr;
    const std::uint64_t meshRevision = mesh ? mesh->revision() : 0;
    const int objectLayer = collider.gameObject().layer();
    // A layer outside 0 to kLayerCount - 1 counts as layer 0, so the shifts by c.layer never see a
    // negative amount.
    const int layer = objectLayer >= 0 && objectLayer < kLayerCount ? objectLayer : 0;
    // Scale is part of the test because it is baked into the shape. The revision catches mesh
    // edits that leave the description equal.
    const bool shapeChanged =
        !c.shape || desc != c.desc || c.pose.scale != c.scale || meshRevision != c.meshRevision;
    const bool excluded = mesh && owner;

    if (!c.placed || owner != c.body || shapeChanged || collider.isTrigger != c.trigger ||
        excluded != c.excluded) {
        // Must come before the record is changed: it needs the old owner in c.body, and Bullet
        // must let go of the old shape before buildShape() destroys it.
        unplace(c);
        c.desc = desc;
        c.scale = c.pose.scale;
        c.meshRevision = meshRevision;
        c.trigger = collider.isTrigger;
        c.rail = collider.isRail;
        c.layer = layer;
        c.excluded = excluded;
        // Reported once per record; the flag is not reset here when the collider leaves the body.
        if (excluded && !c.excludedReported) {
            c.excludedReported = true;
            reportError("MeshCollider on " + describe(collider) +
                        " is under a Rigidbody; meshes are static only, so it takes no part");
        }
        // When building fails, place() still records the owner but adds nothing to Bullet. The
        // next time the collider is re-read, its excluded flag no longer matches and the build is
        // tried again.
        if (!excluded && shapeChanged && !buildShape(c)) c.excluded = true;
        place(c, owner);
    } else if (collider.isRail != c.rail || layer != c.layer) {
        c.rail = collider.isRail;
        c.layer = layer;
        // A standalone object is added again so that its pairs are filtered anew. For a solid the
        // whole body is rebuilt, which recomputes the body's combined layers.
        if (c.object)
            readdStandalone(c);
        else if (c.body)
            c.body->shapeDirty = true;
    }
}

// [SECTION] Shapes and their place in the world

bool World::buildShape(ColliderRecord& c) {
    // The shape goes before the mesh data because a triangle mesh shape keeps a pointer to it.
    c.shape.reset();
    c.meshData.reset();
    const ShapeDesc& desc = c.desc;
    // Sizes use the absolute scale, while the centre below keeps the sign: a centre of x = 2 under
    // a scale of -1 lands at x = -2, but the shape never gets a negative size.
    const glm::vec3 scale = glm::abs(c.scale);
    if (!isFinite(desc.center) || !isFinite(desc.size) || !std::isfinite(desc.radius) ||
        !std::isfinite(desc.height) || !isFinite(c.scale)) {
        reportError("Collider on " + describe(*c.collider) +
                    " has a size that is not a number; it takes no part");
        return false;
    }
    c.shapeOffset = btTransform::getIdentity();
    c.shapeOffset.setOrigin(toBt(desc.center * c.scale));
    switch (desc.kind) {
    case ShapeDesc::Kind::Box: {
        // A size of 2 under a scale of 3 gives a half extent of 3. The lower limit keeps flat
        // boxes from having no thickness.
        const glm::vec3 half = glm::max(glm::abs(desc.size) * scale * 0.5f, glm::vec3(1e-4f));
        auto box = std::make_unique<btBoxShape>(toBt(half));
        const float smallest = std::min({half.x, half.y, half.z});
        // The margin lies inside the box, so it must stay below the thinnest half extent. A half
        // extent of 0.02 gets a margin of 0.01 instead of 0.04.
        box->setMargin(std::min(0.04f, smallest * 0.5f));
        c.shape = std::move(box);
        break;
    }
    case ShapeDesc::Kind::Sphere: {
        // A ball cannot be stretched, so the largest axis scale counts: radius 0.5 under scale (1,
        // 2, 1) becomes 1.
        const float r =
            std::max(std::abs(desc.radius) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
        c.shape = std::make_unique<btSphereShape>(r);
        break;
    }
    case ShapeDesc::Kind::Capsule: {
        const int axis = static_cast<int>(desc.direction);
        // The two axes across the capsule, wrapping round: for axis 1 they are 2 and 0. The larger
        // of their scales sets the radius.
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float r = std::max(std::abs(desc.radius) * across, 1e-4f);
        // The description's height includes the round ends, while Bullet wants only the straight
        // part: height 2 with radius 0.5 leaves 1. A height below the diameter gives 0, which is a
        // ball.
        const float between = std::max(std::abs(desc.height) * scale[axis] - 2.0f * r, 0.0f);
        if (axis == 0)
            c.shape = std::make_unique<btCapsuleShapeX>(r, between);
        else if (axis == 2)
            c.shape = std::make_unique<btCapsuleShapeZ>(r, between);
        else
            c.shape = std::make_unique<btCapsuleShape>(r, between);
        break;
    }
    case ShapeDesc::Kind::Mesh: {
        const auto& mesh = static_cast<const MeshCollider&>(*c.collider);
        if (mesh.indices().empty()) {
            reportError("MeshCollider on " + describe(*c.collider) +
                        " has no mesh; it takes no part");
            return false;
        }
        // Bullet reads the vertices and indices in place without copying them, so the scaled
        // copies live in the record and must not change or move while the shape exists.
        c.meshVertices.clear();
        for (const glm::vec3& v : mesh.vertices())
            c.meshVertices.push_back(toBt(v * c.scale));
        c.meshIndices.assign(mesh.indices().begin(), mesh.indices().end());
        btIndexedMesh part;
        // Indices left over after the last full triangle are ignored: 7 indices make 2 triangles.
        part.m_numTriangles = static_cast<int>(c.meshIndices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(c.meshIndices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(c.meshVertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(c.meshVertices.data());
        part.m_vertexStride = sizeof(btVector3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        c.meshData = std::make_unique<btTriangleIndexVertexArray>();
        c.meshData->addIndexedMesh(part, PHY_INTEGER);
        // Builds the bounding tree over the triangles at once, with compressed bounds (the true),
        // so the arrays must be filled before this line.
        c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshData.get(), true);
        break;
    }
    }
    c.shape->setUserPointer(&c);
    return true;
}

void World::place(ColliderRecord& c, BodyRecord* owner) {
    // Set even for an excluded collider, so that a later refresh compares it with its recorded
    // state and does not take it for a new one.
    c.placed = true;
    c.body = owner;
    if (c.excluded || !c.shape) return;
    // Static colliders and all triggers get a Bullet object of their own, even a trigger under a
    // body. Solids of a body become children of its compound instead.
    if (!owner || c.trigger) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setUserIndex(c.trigger ? kTrigger : kStaticCollider);
        c.object->setUserPointer(&c);
        // A trigger on a body moves with it and is therefore kinematic; without an owner it is
        // static.
        int flags =
            owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        // Static objects sleep so that they never update their bounds unless moved.
        c.object->forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        // Without a body, nothing re-reads this collider every step, so refresh() depends on the
        // engine reporting that its object moved.
        if (!owner) m_engine.watchMoves(c.collider->gameObject());
        c.indexed = indexesTrigger(c);
        if (c.indexed) m_ballTriggersDirty = true;
        placeStandalone(c);
        m_world.addCollisionObject(c.object.get(), kAllFilters, kAllFilters);
        if (owner) owner->triggers.push_back(&c);
    } else {
        owner->solids.push_back(&c);
        // The collider has no place in the compound yet. The body stays out of the world until
        // rebuildBody() has built a new one from the longer list.
        owner->shapeDirty = true;
        removeBodyFromWorld(*owner);
    }
}

void World::unplace(ColliderRecord& c) {
    // Raises the same flag as placing an indexed trigger does, because that trigger is now gone.
    if (c.indexed) {
        c.indexed = false;
        m_ballTriggersDirty = true;
    }
    // Bullet holds a plain pointer to the object, so it leaves the world before it is destroyed.
    if (c.object) {
        m_world.removeCollisionObject(c.object.get());
        c.object.reset();
    }
    if (BodyRecord* body = c.body) {
        // A trigger is only taken off the list; the body itself stays in the world unless the
        // collider was one of its solids.
        std::erase(body->triggers, &c);
        if (std::find(body->solids.begin(), body->solids.end(), &c) != body->solids.end()) {
            // Out of the Bullet world before the shape can go, so no pair still refers to it.
            removeBodyFromWorld(*body);
            std::erase(body->solids, &c);
            body->shapeDirty = true;
        }
    }
    c.body = nullptr;
    c.placed = false;
    // No longer a child of a compound; worldBounds() gives false for a solid until rebuildBody()
    // numbers it again.
    c.childIndex = -1;
}

// [SECTION] Bodies, filters and joints

void World::rebuildBody(BodyRecord& b) {
    removeBodyFromWorld(b);
    // The position in this list is also the child's index in the compound, so sorting by serial
    // makes the numbering independent of the order in which colliders joined.
    std::sort(
        b.solids.begin(), b.solids.end(),
        [](const ColliderRecord* x, const ColliderRecord* y) { return x->serial < y->serial; });
    const btTransform bodyFrame = poseTransform(b.pose);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    b.layers = 0;
    b.allBalls = !b.solids.empty();
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRecord& c = *b.solids[i];
        b.allBalls = b.allBalls && c.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
        c.childIndex = static_cast<int>(i);
        // The collider's place seen from the body. Without rotation, a body at x = 10, a collider
        // at x = 12 and a shape offset of 1 put the child at x = 3.
        c.childTransform = bodyFrame.inverse() * poseTransform(c.pose) * c.shapeOffset;
        compound->addChildShape(c.childTransform, c.shape.get());
        b.layers |= 1u << c.layer;
    }
    // A body without solids still needs a shape in Bullet and a usable inertia, so it gets the
    // placeholder ball.
    if (b.solids.empty()) {
        b.rb->setCollisionShape(b.placeholder.get());
        b.localInertia = btVector3(0.1f, 0.1f, 0.1f); // a ball of 0.5 m
    } else {
        b.rb->setCollisionShape(compound.get());
        b.localInertia = unitInertia(b.solids);
    }
    // Moving the pointer does not move the compound, so the address given to the body stays valid.
    // The previous compound is freed only here, after the body has stopped using it.
    b.compound = std::move(compound);
    b.shapeDirty = false;
    addBodyToWorld(b);
}

void World::applyDynamics(BodyRecord& b) {
    btRigidBody& rb = *b.rb;
    // Read before setMassProps() and written back after it, because a mass of zero makes Bullet
    // set the static flag by itself. A kinematic body must not end up static.
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.mode == BodyMode::Dynamic) {
        // localInertia is for a mass of 1, so it grows with the mass: 0.1 at mass 3 gives 0.3.
        rb.setMassProps(b.mass, b.localInertia * b.mass);
    } else {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rb.setCollisionFlags(flags);
    // Without this flag Bullet would give the body the world's gravity when it is added. With
    // damping at zero too, Bullet changes the velocity for neither reason.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
    rb.setDamping(0.0f, 0.0f);
    // Gives 0 for a frozen axis and 1 for a free one; Bullet multiplies motion along that axis by
    // it.
    const auto freeze = [&](RigidbodyConstraints axis) {
        return hasAny(b.constraints, axis) ? 0.0f : 1.0f;
    };
    rb.setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX),
                                 freeze(RigidbodyConstraints::FreezePositionY),
                                 freeze(RigidbodyConstraints::FreezePositionZ)));
    rb.setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX),
                                  freeze(RigidbodyConstraints::FreezeRotationY),
                                  freeze(RigidbodyConstraints::FreezeRotationZ)));
    rb.updateInertiaTensor();
}

void World::addBodyToWorld(BodyRecord& b) {
    if (b.inWorld) return;
    btRigidBody& rb = *b.rb;
    Rigidbody& r = *b.rigidbody;
    // Has to come before addRigidBody(), which looks at the body's flags when it takes the body
    // in.
    applyDynamics(b);
    const btTransform frame = poseTransform(b.pose);
    // Writes the transforms only when the pose really differs, so adding an unmoved body again
    // leaves them as they are.
    if (rb.getWorldTransform().getOrigin() != frame.getOrigin() ||
        rb.getWorldTransform().getRotation() != frame.getRotation()) {
        rb.setWorldTransform(frame);
        rb.setInterpolationWorldTransform(frame);
    }
    rb.updateInertiaTensor();
    // The component holds the velocity, so it survives the body being taken out and put back.
    if (b.mode == BodyMode::Dynamic) {
        rb.setLinearVelocity(toBt(r.m_velocity));
        rb.setAngularVelocity(toBt(r.m_angularVelocity));
    }
    m_world.addRigidBody(&rb, kAllFilters, kAllFilters);
    // Keeps the body from ever falling asleep in Bullet.
    rb.forceActivationState(DISABLE_DEACTIVATION);
    b.inWorld = true;
    b.readd = false;
    // The body's triggers are filtered by what the body is, so they are filtered again too.
    for (ColliderRecord* trigger : b.triggers)
        readdStandalone(*trigger);
}

void World::removeBodyFromWorld(BodyRecord& b) {
    // Makes the call harmless for a body already outside, which happens when several colliders
    // leave or join in one refresh.
    if (!b.inWorld) return;
    m_world.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

// Removing an object drops its overlapping pairs in Bullet; adding it back finds them again and
// runs them through the filter.
void World::readdStandalone(ColliderRecord& c) {
    if (!c.object) return;
    m_world.removeCollisionObject(c.object.get());
    m_world.addCollisionObject(c.object.get(), kAllFilters, kAllFilters);
}

void World::refilterAll() {
    for (auto& body : m_bodies)
        if (body->inWorld) {
            // Calls Bullet directly instead of removeBodyFromWorld() and addBodyToWorld(), so
            // pose, velocity and inWorld stay untouched and only the pairs are made anew.
            m_world.removeRigidBody(body->rb.get());
            m_world.addRigidBody(body->rb.get(), kAllFilters, kAllFilters);
            body->rb->forceActivationState(DISABLE_DEACTIVATION);
        }
    for (auto& collider : m_colliders)
        readdStandalone(*collider);
    m_refilter = false;
}

void World::rebuildJoints() {
    for (auto& [serial, record] : m_joints) {
        JointRecord& j = *record;
        // Every joint is built from scratch. The old constraint leaves the world before it is
        // freed.
        if (j.constraint) {
            m_world.removeConstraint(j.constraint.get());
            j.constraint.reset();
        }
        Joint& joint = *j.joint;
        Rigidbody* own = joint.gameObject().getComponent<Rigidbody>();
        if (!own || !own->m_record || !own->m_record->inWorld) {
            if (!own && !j.reported) {
                j.reported = true;
                reportError("Joint on " + describe(joint) +
                            " needs a Rigidbody on its object; it holds nothing");
            }
            continue;
        }
        Rigidbody* other = joint.connectedBody.get();
        if (other && (!other->m_record || !other->m_record->inWorld)) continue; // waits for it
        btRigidBody& a = *own->m_record->rb;
        // Without a connected body the joint is tied to Bullet's fixed body, whose frame is the
        // identity here, so side B is in world coordinates.
        btRigidBody& b = other ? *other->m_record->rb : btTypedConstraint::getFixedBody();
        const btTransform frameA = a.getWorldTransform();
        const btTransform frameB = other ? b.getWorldTransform() : btTransform::getIdentity();
        if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
            // The negated comparison also rejects a NaN axis, which normalize() below could not
            // handle.
            if (!(glm::length(hinge->axis) > 1e-6f) || !isFinite(hinge->axis) ||
                !isFinite(hinge->anchor)) {
                if (!j.reported) {
                    j.reported = true;
                    reportError("HingeJoint on " + describe(joint) +
                                " needs a finite, non-zero axis; it holds nothing");
                }
                continue;
            }
            // Bullet's transforms carry no scale, so it is applied to the anchor: x = 0.5 under a
            // scale of 2 becomes 1.
            const btVector3 pivotA = toBt(hinge->anchor * own->m_record->pose.scale);
            const btVector3 axisA = toBt(glm::normalize(hinge->axis));
            // The same world point and axis seen from the other body, so the hinge fits the
            // current poses and does not pull when created. For a rotation the transpose is the
            // inverse.
            const btVector3 pivotB = frameB.inverse() * (frameA * pivotA);
            const btVector3 axisB = frameB.getBasis().transpose() * (frameA.getBasis() * axisA);
            j.constraint = std::make_unique<btHingeConstraint>(a, b, pivotA, pivotB, axisA, axisB);
        } else {
            // Keeps the present relative pose. With no rotation, a at x = 5 and b at x = 2 give an
            // offset of 3 on side B.
            j.constraint = std::make_unique<btFixedConstraint>(a, b, btTransform::getIdentity(),
                                                               frameB.inverse() * frameA);
        }
        // The true turns off collisions between the two linked bodies.
        m_world.addConstraint(j.constraint.get(), true);
    }
    m_jointsDirty = false;
}

} // namespace tl::physics_internal
