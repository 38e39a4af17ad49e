/*
 * Ties collider components to the physics world and describes their shapes to it. Enabling
 * registers a collider, markChanged passes on edits made in place, and disabling takes it out.
 * Each shapeDesc copies unscaled local fields; a mesh gives only its kind, as its triangles stay
 * in the component.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/World.h"
#include "engine/scene/Engine.h"

namespace tl {

// The climb starts at the collider's own object, so a body there wins over one on a parent. A
// disabled body is passed over and the search goes on upwards.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (Rigidbody* body : o->getComponents<Rigidbody>())
            if (body->enabled()) return body;
    return nullptr;
}

void Collider::markChanged() {
    // Does nothing unless the collider has both a world and a record in it.
    if (m_world && m_record) m_world->markChanged(*m_record);
}

void Collider::onEnable() {
    engine().system<PhysicsWorld>().internals().addCollider(*this);
}

void Collider::onDisable() {
    if (m_world) m_world->removeCollider(*this);
}

ShapeDesc BoxCollider::shapeDesc() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

ShapeDesc SphereCollider::shapeDesc() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ShapeDesc CapsuleCollider::shapeDesc() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

ShapeDesc MeshCollider::shapeDesc() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Mesh;
    return s;
}

std::string MeshCollider::setMesh(std::vector<glm::vec3> vertices,
                                  std::vector<std::uint32_t> indices) {
    // Every check comes before the first move, so a refused mesh leaves the old one whole. With 4
    // vertices, index 3 passes and 4 is refused.
    if (indices.empty()) return "a mesh needs at least one triangle";
    if (indices.size() % 3 != 0) return "a mesh needs three indices per triangle";
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return "a triangle index is past the last vertex";
    for (const glm::vec3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "a vertex is not a number";
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    ++m_revision;
    markChanged();
    return {};
}

} // namespace tl
