/*
 * Holds the box arithmetic and the mesh operations that work on either the editable arrays or the
 * packed form. Packing replaces the arrays, so the counts, bounds and read methods first look at
 * which form is present. The version number ties this together: the bounds are recomputed when it
 * has moved on, and markChanged, called after an edit, raises it and drops the packed form.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/render/PackedMesh.h"

namespace tl {

void Bounds::add(const glm::vec3& p) {
    if (!valid) {
        // The first point replaces the zero defaults; otherwise each box would also reach to the
        // origin.
        min = max = p;
        valid = true;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

// The two extreme corners are enough to cover the other box, and an empty one must not add its
// zero corners.
void Bounds::add(const Bounds& other) {
    if (!other.valid) return;
    add(other.min);
    add(other.max);
}

Bounds Bounds::transformed(const glm::mat4& m) const {
    if (!valid) return {};
    // Arvo's method: the extent along each world axis is the sum of the absolute projections.
    const glm::vec3 c = center();
    // Half extents of 1 turned 45 degrees about y give 0.707 + 0.707, about 1.41, along world x.
    // The w of the result is dropped, so the matrix must be affine.
    const glm::vec3 e = 0.5f * size();
    const glm::vec3 wc = glm::vec3(m * glm::vec4(c, 1.0f));
    glm::vec3 we(0.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k)
            we[axis] += std::abs(m[k][axis]) * e[k];
    return Bounds{wc - we, wc + we, true};
}

std::size_t Mesh::vertexCount() const {
    return m_packed ? m_packed->vertexCount : positions.size();
}

std::size_t Mesh::triangleCount() const {
    // Without indices each three vertices form a triangle, so 6 vertices make 2.
    if (m_packed) return (m_packed->indexed() ? m_packed->indexCount() : m_packed->vertexCount) / 3;
    return (indices.empty() ? positions.size() : indices.size()) / 3;
}

const Bounds& Mesh::bounds() const {
    // The cached version starts at 0 and the mesh's at 1, so the first call always computes.
    // Editing positions without markChanged() leaves the old box in place.
    if (m_boundsVersion != m_version) {
        m_bounds = {};
        if (m_packed)
            for (std::size_t i = 0; i < m_packed->vertexCount; ++i)
                m_bounds.add(m_packed->position(i));
        for (const glm::vec3& p : positions)
            m_bounds.add(p);
        m_boundsVersion = m_version;
    }
    return m_bounds;
}

// Validation comes first because the packed form is later taken as valid without another check.
// The arrays are released only after packMesh has read them.
void Mesh::pack() {
    std::string error;
    if (m_packed || positions.empty() || !validate(error)) return;
    bounds(); // kept: the version does not change
    m_packed = std::make_shared<const PackedMesh>(packMesh(*this));
    // Swapped with empty arrays: assigning {} would keep their memory.
    std::vector<glm::vec3>().swap(positions);
    std::vector<glm::vec3>().swap(normals);
    std::vector<glm::vec2>().swap(uvs);
    std::vector<glm::vec4>().swap(colors);
    std::vector<std::uint32_t>().swap(indices);
}

// Returns a copy in both cases, so changing the result does not change the mesh.
std::vector<glm::vec3> Mesh::readPositions() const {
    if (!m_packed) return positions;
    std::vector<glm::vec3> out(m_packed->vertexCount);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = m_packed->position(i);
    return out;
}

std::vector<std::uint32_t> Mesh::readIndices() const {
    if (!m_packed) return indices;
    std::vector<std::uint32_t> out(m_packed->indexCount());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = m_packed->index(i);
    return out;
}

// Checks run from array sizes to whole triangles, index range and finite positions, and stop at
// the first fault. On success the error string is left untouched.
bool Mesh::validate(std::string& error) const {
    if (m_packed) return true; // packed only once it validated
    const std::string who = name.empty() ? std::string("mesh") : "mesh \"" + name + "\"";
    const std::size_t n = positions.size();
    auto sizeFault = [&](const char* what, std::size_t count) {
        error = who + ": " + std::to_string(count) + " " + what + " for " + std::to_string(n) +
                " positions";
        return false;
    };
    if (!normals.empty() && normals.size() != n) return sizeFault("normals", normals.size());
    if (!uvs.empty() && uvs.size() != n) return sizeFault("texture coordinates", uvs.size());
    if (!colors.empty() && colors.size() != n) return sizeFault("colours", colors.size());
    if (indices.empty() && n % 3 != 0) {
        error = who + ": " + std::to_string(n) + " positions do not make whole triangles";
        return false;
    }
    if (indices.size() % 3 != 0) {
        error =
            who + ": " + std::to_string(indices.size()) + " indices do not make whole triangles";
        return false;
    }
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n) {
            error = who + ": index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
                    ", beyond the " + std::to_string(n) + " positions";
            return false;
        }
    for (const glm::vec3& p : positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            error = who + ": a position is not finite";
            return false;
        }
    return true;
}

// Works on the arrays, so it belongs before pack(). Vertices shared through indices get a blend of
// their faces, while a plain triangle list comes out flat-shaded, as each vertex has one face.
void Mesh::recalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    auto corner = [&](std::size_t t, int k) -> std::uint32_t {
        return indices.empty() ? static_cast<std::uint32_t>(3 * t + k) : indices[3 * t + k];
    };
    for (std::size_t t = 0; t < triangleCount(); ++t) {
        const std::uint32_t a = corner(t, 0), b = corner(t, 1), c = corner(t, 2);
        // This runs without validate(), so a triangle with an index out of range is left out
        // rather than read past the end.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The unnormalised cross product weighs each face by its area.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices that no triangle uses, or whose faces cancel out, have no length to divide by
        // and point up instead.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    markChanged();
}

} // namespace tl
