#pragma once
/// Triangle meshes: vertex arrays and an index list, kept on the CPU. The renderer copies a
/// mesh to the GPU the first time it draws it and again after `markChanged()`, so one mesh
/// shared by a thousand renderers lives once in video memory. A finished mesh can keep only
/// the packed form the GPU reads (`pack()`, about half the memory), from which the renderer
/// uploads it again on a new drawing context.
///
/// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to. In the
/// engine's left-handed axes that is the side from which the triangle looks clockwise, as in
/// common engines; the back side is not drawn unless the material is double-sided.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

struct PackedMesh;

/// An axis-aligned box in some space; `empty()` until a point has been added.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool valid = false;

    bool empty() const { return !valid; }
    glm::vec3 center() const { return 0.5f * (min + max); }
    glm::vec3 size() const { return max - min; }
    void add(const glm::vec3& p);
    void add(const Bounds& other);
    /// The box around this box's corners carried by `transform`.
    Bounds transformed(const glm::mat4& transform) const;
};

class Mesh {
  public:
    /// Optional name, shown in error lines.
    std::string name;
    /// Metres in the mesh's own space.
    std::vector<glm::vec3> positions;
    /// Unit vectors, one per position, or none (the renderer then lights the mesh as facing up).
    std::vector<glm::vec3> normals;
    /// Texture coordinates, one per position, or none.
    std::vector<glm::vec2> uvs;
    /// Linear RGBA multiplied into the material colour, one per position, or none (white).
    std::vector<glm::vec4> colors;
    /// Three per triangle, each below positions.size(); empty draws the positions as a plain
    /// triangle list.
    std::vector<std::uint32_t> indices;

    /// Tells the renderer and the bounds that the arrays were edited. Call after changing them;
    /// a packed mesh is then what its arrays hold again.
    void markChanged() {
        ++m_version;
        m_packed.reset();
    }
    /// Grows with each markChanged(); the renderer re-uploads when it differs.
    std::uint64_t version() const { return m_version; }

    std::size_t vertexCount() const;
    std::size_t triangleCount() const;
    /// The box around the positions (cached until markChanged()).
    const Bounds& bounds() const;
    /// Whether the arrays fit together; `error` names the first fault.
    bool validate(std::string& error) const;
    /// Smooth normals from the triangles, weighted by area.
    void recalculateNormals();

    /// For a finished mesh: keeps it only in the form the GPU reads (PackedMesh.h: normals,
    /// texture coordinates and colours to the precision the GPU is given anyway, positions
    /// and indices exact) and empties the arrays. Its bounds, counts and the two reads below
    /// stay the same. Nothing happens to a mesh that does not validate or is empty.
    void pack();
    /// The packed form, or null until pack().
    const PackedMesh* packed() const { return m_packed.get(); }
    /// The positions and the indices, from the arrays or the packed form.
    std::vector<glm::vec3> readPositions() const;
    std::vector<std::uint32_t> readIndices() const;

  private:
    std::shared_ptr<const PackedMesh> m_packed; // shared by copies; immutable
    std::uint64_t m_version = 1;
    mutable Bounds m_bounds;
    mutable std::uint64_t m_boundsVersion = 0;
};

} // namespace tl
