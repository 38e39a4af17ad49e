#pragma once
/// A mesh's vertices and indices in the form the GPU reads them: the position as three floats,
/// the normal's direction in 10 bits a component, texture coordinates as half floats where they
/// stay within ±kHalfUvReach (floats beyond, so a texture repeated many times stays exact) and
/// the colour in 8 bits a channel where it lies within 0..1 (floats otherwise): 24 bytes a
/// vertex for most meshes instead of the arrays' 48; indices in 16 bits below 65,536 vertices.
/// Positions and indices are kept exactly.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

class Mesh;

struct PackedMesh {
    static constexpr std::size_t kNormalOffset = 12;
    static constexpr std::size_t kUvOffset = 16;
    static constexpr float kHalfUvReach = 4.0f; // a half float there is exact to 1/512

    bool halfUvs = true;
    bool byteColors = true;
    std::size_t colorOffset = 20;
    std::size_t stride = 24;
    std::size_t vertexCount = 0;
    /// vertexCount × stride bytes.
    std::vector<std::uint8_t> vertices;
    /// Three per triangle, in 16 bits where the mesh has at most 65,536 vertices (then
    /// `wideIndices` is empty), else in 32; both empty draws the vertices as a triangle list.
    std::vector<std::uint16_t> shortIndices;
    std::vector<std::uint32_t> wideIndices;

    bool indexed() const { return !shortIndices.empty() || !wideIndices.empty(); }
    std::size_t indexCount() const { return shortIndices.size() + wideIndices.size(); }
    glm::vec3 position(std::size_t vertex) const;
    std::uint32_t index(std::size_t i) const {
        return wideIndices.empty() ? shortIndices[i] : wideIndices[i];
    }
};

/// The packed form of a mesh whose arrays fit together (Mesh::validate).
PackedMesh packMesh(const Mesh& mesh);

} // namespace tl
