/*
 * Turns a mesh's separate arrays into one interleaved byte block. packMesh first scans the texture
 * coordinates and colours to choose a single layout, then writes each vertex at the resulting
 * offsets, using packNormal and halfOf. The scan must come first, since one value out of range
 * widens every vertex. Arrays that are present must be as long as the positions; empty ones are
 * filled with defaults.
 */
#include "engine/render/PackedMesh.h"

#include <cmath>
#include <cstring>

#include "engine/render/Mesh.h"

namespace tl {

namespace {

// Scales each component to -511..511 and keeps its low ten two's complement bits: -1 becomes
// 0x201, and (0, 1, 0) packs to 0x7fc00. A zero normal stays zero.
std::uint32_t packNormal(glm::vec3 n) {
    const float length = glm::length(n);
    n = length > 0.0f ? n / length : glm::vec3(0.0f);
    const auto part = [](float v) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 511.0f))) &
               0x3ffu;
    };
    return part(n.x) | (part(n.y) << 10) | (part(n.z) << 20);
}

std::uint16_t halfOf(float value) {
    // Round to nearest of the binary16 neighbours; values here are finite and within reach.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint32_t sign = (bits >> 16) & 0x8000u;
    const float magnitude = std::fabs(value);
    if (magnitude < 6.1035156e-05f) // below the smallest normal half: steps of 2^-24
        return static_cast<std::uint16_t>(
            sign | static_cast<std::uint32_t>(std::lround(magnitude * 16777216.0f)));
    std::memcpy(&bits, &magnitude, sizeof bits);
    // Moves the exponent from bias 127 to bias 15: 1.0 goes from 127 to 15 and ends as 0x3c00. The
    // branch above keeps the result at 1 or more.
    const std::uint32_t exponent = (bits >> 23) - 127 + 15;
    std::uint32_t mantissa = bits & 0x7fffffu;
    std::uint32_t half = (exponent << 10) | (mantissa >> 13);
    const std::uint32_t rest = mantissa & 0x1fffu;
    // A carry out of a full mantissa runs into the exponent, as it should: 0x3fff, just under 2,
    // becomes 0x4000, exactly 2.
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u))) ++half; // ties to even
    return static_cast<std::uint16_t>(sign | half);
}

} // namespace

glm::vec3 PackedMesh::position(std::size_t vertex) const {
    glm::vec3 p;
    std::memcpy(&p, &vertices[vertex * stride], sizeof p);
    return p;
}

PackedMesh packMesh(const Mesh& m) {
    PackedMesh out;
    // The negated test also sends NaN to the float layout.
    for (const glm::vec2& uv : m.uvs)
        if (!(std::fabs(uv.x) <= PackedMesh::kHalfUvReach &&
              std::fabs(uv.y) <= PackedMesh::kHalfUvReach))
            out.halfUvs = false;
    for (const glm::vec4& c : m.colors)
        if (!(glm::all(glm::greaterThanEqual(c, glm::vec4(0.0f))) &&
              glm::all(glm::lessThanEqual(c, glm::vec4(1.0f)))))
            out.byteColors = false;
    // The stride is 24 bytes with both forms small, 28 with only wide coordinates, 36 with only
    // wide colours and 40 with both.
    out.colorOffset = PackedMesh::kUvOffset + (out.halfUvs ? 4 : 8);
    out.stride = out.colorOffset + (out.byteColors ? 4 : 16);
    out.vertexCount = m.positions.size();
    out.vertices.resize(out.vertexCount * out.stride);
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        std::uint8_t* v = &out.vertices[i * out.stride];
        std::memcpy(v, &m.positions[i], 12);
        const std::uint32_t normal =
            packNormal(m.normals.empty() ? glm::vec3(0, 1, 0) : m.normals[i]);
        std::memcpy(v + PackedMesh::kNormalOffset, &normal, 4);
        const glm::vec2 uv = m.uvs.empty() ? glm::vec2(0.0f) : m.uvs[i];
        if (out.halfUvs) {
            const std::uint16_t halves[2] = {halfOf(uv.x), halfOf(uv.y)};
            std::memcpy(v + PackedMesh::kUvOffset, halves, 4);
        } else {
            std::memcpy(v + PackedMesh::kUvOffset, &uv, 8);
        }
        const glm::vec4 c = m.colors.empty() ? glm::vec4(1.0f) : m.colors[i];
        if (out.byteColors) {
            // The scan has kept channels within 0..1, so the rounded values fit a byte; 0.5
            // becomes 128.
            const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(std::lround(c.r * 255.0f)),
                                           static_cast<std::uint8_t>(std::lround(c.g * 255.0f)),
                                           static_cast<std::uint8_t>(std::lround(c.b * 255.0f)),
                                           static_cast<std::uint8_t>(std::lround(c.a * 255.0f))};
            std::memcpy(v + out.colorOffset, bytes, 4);
        } else {
            std::memcpy(v + out.colorOffset, &c, 16);
        }
    }
    // Meshes of at most 65,536 vertices (nearly all) keep their indices in 16 bits.
    if (out.vertexCount <= 0x10000)
        out.shortIndices.assign(m.indices.begin(), m.indices.end());
    else
        out.wideIndices = m.indices;
    return out;
}

} // namespace tl
