#pragma once
/// Colliders: the shapes physics sees. A collider belongs to the nearest enabled Rigidbody on
/// its object or a parent; without one it is static. A trigger collider only reports overlaps
/// (onTriggerEnter / Stay / Exit); a solid one takes part in contacts and reports collisions
/// (onCollisionEnter / Stay / Exit) when at least one side is a dynamic or driven body. A
/// disabled collider, or one on an inactive object, takes no part in anything.
///
/// Shapes are given in the collider object's local frame and scaled by its world scale. Field
/// changes of a collider under a Rigidbody take effect at the next physics step. A static
/// collider (no body) is read when it is enabled and again whenever its object or a parent
/// moves or changes layer: after changing its fields in place, call markChanged().
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace tl {

class Rigidbody;

namespace physics_internal {
struct ColliderRecord;
class World;
} // namespace physics_internal

/// Axis of a capsule's length, in the collider object's local frame.
enum class Axis { X = 0, Y = 1, Z = 2 };

/// What a collider describes, before scaling (see Collider::shapeDesc).
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    /// Box: full size. Unused otherwise.
    glm::vec3 size{1.0f};
    /// Sphere and capsule radius.
    float radius = 0.5f;
    /// Capsule: full height, end caps included.
    float height = 2.0f;
    Axis direction = Axis::Y;

    bool operator==(const ShapeDesc&) const = default;
};

class Collider : public AbstractBehaviour<Collider> {
  public:
    /// Only reports overlaps; takes part in no contact.
    bool isTrigger = false;
    /// A track surface. Bodies driven along the rails pass through it (the rail integrator
    /// carries them); free bodies rest on it like on any solid.
    bool isRail = false;

    /// The Rigidbody this collider belongs to, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    /// Stable order of colliders: events are delivered sorted by it. 0 until first enabled.
    std::uint64_t creationIndex() const { return m_serial; }
    /// The shape in the object's local frame, unscaled.
    virtual ShapeDesc shapeDesc() const = 0;
    /// Its fields (shape, isTrigger, isRail) were changed in place: read at the next step.
    void markChanged();

    void onEnable() override;
    void onDisable() override;

    /// Named methods of the collider types (none).
    static const MethodTable& staticMethods() {
        static const MethodTable table;
        return table;
    }

  protected:
    Collider() = default;
    Collider(const Collider& other)
        : AbstractBehaviour(other), isTrigger(other.isTrigger), isRail(other.isRail) {}

  private:
    friend class physics_internal::World;
    std::uint64_t m_serial = 0;
    physics_internal::ColliderRecord* m_record = nullptr;
    physics_internal::World* m_world = nullptr;
};

class BoxCollider : public Behaviour<BoxCollider, Collider> {
  public:
    /// Local centre and full size (metres).
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    ShapeDesc shapeDesc() const override;
};

class SphereCollider : public Behaviour<SphereCollider, Collider> {
  public:
    glm::vec3 center{0.0f};
    /// Metres, scaled by the largest axis of the world scale.
    float radius = 0.5f;

    ShapeDesc shapeDesc() const override;
};

class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    /// Full height along `direction`, end caps included; below 2 × radius it is a sphere.
    float height = 2.0f;
    Axis direction = Axis::Y;

    ShapeDesc shapeDesc() const override;
};

/// A triangle mesh. Meshes are static: on an object under a Rigidbody a mesh takes no part and
/// an error line says so.
class MeshCollider : public Behaviour<MeshCollider, Collider> {
  public:
    /// Replaces the mesh: local vertices (metres) and three indices per triangle. A bad mesh (no
    /// triangle, an index count not a multiple of three, an index out of range, a vertex that is
    /// not finite) is refused with the reason returned, and the old mesh is kept.
    std::string setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    /// Goes up by one with every accepted setMesh.
    std::uint64_t revision() const { return m_revision; }

    ShapeDesc shapeDesc() const override;

  private:
    std::vector<glm::vec3> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::uint64_t m_revision = 0;
};

} // namespace tl
