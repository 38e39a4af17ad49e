/*
 * Builds triangle meshes from sizes, a height function or a swept profile, and merges or recolours
 * finished ones. Each shape checks its arguments first and throws std::invalid_argument before it
 * makes a mesh, then writes vertices through addVertex and joins them with index triples whose
 * edges' cross product points out of the surface. Vertices are repeated wherever a normal or
 * texture coordinate must jump, as at box edges, cap rims and the closing seam of round shapes.
 * The shapes leave colours empty; paint replaces them all, so parts that should differ in colour
 * are painted before append merges them.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

namespace tl {

namespace {

// Gives the index the next added vertex will get, so callers read it before pushing the vertices
// of a new quad, strip or cap.
std::uint32_t vertexIndex(const Mesh& m) {
    return static_cast<std::uint32_t>(m.positions.size());
}

// Grows the three arrays in step, so one index reaches the same vertex in each.
void addVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

/// One flat quad with corners c ± u ± v; faces cross(u, v).
void addQuad(Mesh& m, glm::vec3 c, glm::vec3 u, glm::vec3 v) {
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const std::uint32_t b = vertexIndex(m);
    addVertex(m, c - u - v, n, {0, 0});
    addVertex(m, c + u - v, n, {1, 0});
    addVertex(m, c + u + v, n, {1, 1});
    addVertex(m, c - u + v, n, {0, 1});
    // Both triangles share the diagonal from b to b + 2 and turn from u towards v, so both face
    // along n.
    m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

void requirePositive(float v, const char* what) {
    // The negated test also catches NaN, which fails every comparison and would slip past v <= 0;
    // infinity needs the second test.
    if (!(v > 0.0f) || !std::isfinite(v))
        throw std::invalid_argument(std::string("MeshBuilder: ") + what + " must be positive");
}

} // namespace

Mesh MeshBuilder::box(glm::vec3 size) {
    for (int k = 0; k < 3; ++k)
        requirePositive(size[k], "box sides");
    Mesh m;
    m.name = "box";
    // addQuad goes both ways from the centre, so it takes half sides: a side of 2 gives corners at
    // -1 and +1.
    const glm::vec3 h = 0.5f * size;
    const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    // u × v points out of each face.
    addQuad(m, x, y, z);  // +x
    addQuad(m, -x, z, y); // -x
    addQuad(m, y, z, x);  // +y
    addQuad(m, -y, x, z); // -y
    addQuad(m, z, x, y);  // +z
    addQuad(m, -z, y, x); // -z
    return m;
}

Mesh MeshBuilder::cylinder(float radius, float height, int segments, bool caps) {
    requirePositive(radius, "the radius");
    requirePositive(height, "the height");
    if (segments < 3) throw std::invalid_argument("MeshBuilder: a cylinder needs 3 segments");
    Mesh m;
    m.name = "cylinder";
    const float h = 0.5f * height;
    // Runs one past the last segment: the final pair lies where the first does but has u = 1
    // instead of 0, so the texture does not run backwards across the last segment. 16 segments
    // give 17 pairs.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const float a = t * glm::two_pi<float>();
        const glm::vec3 n(std::cos(a), 0.0f, std::sin(a));
        addVertex(m, n * radius + glm::vec3(0, -h, 0), n, {t, 0});
        addVertex(m, n * radius + glm::vec3(0, h, 0), n, {t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Pair i starts at 2 * i because each step above added a bottom and then a top vertex,
        // starting from index 0; the side must therefore be written before the caps.
        const std::uint32_t b = 2 * i;
        // Angle grows from +x towards +z, which seen from outside runs right to left.
        m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    }
    if (caps)
        for (int side = -1; side <= 1; side += 2) {
            const glm::vec3 n(0, static_cast<float>(side), 0);
            const std::uint32_t centre = vertexIndex(m);
            // Caps have vertices of their own, since the side's normals point outwards and these
            // must point along y.
            addVertex(m, n * h, n, {0.5f, 0.5f});
            for (int i = 0; i <= segments; ++i) {
                const float a = static_cast<float>(i) / segments * glm::two_pi<float>();
                const glm::vec2 c(std::cos(a), std::sin(a));
                addVertex(m, glm::vec3(c.x * radius, side * h, c.y * radius), n, 0.5f + 0.5f * c);
            }
            for (int i = 0; i < segments; ++i) {
                // The rim starts right after the centre. The same angle order faces opposite ways
                // at the two ends, so one side swaps its corners.
                const std::uint32_t a = centre + 1 + i, b = a + 1;
                if (side > 0)
                    m.indices.insert(m.indices.end(), {centre, b, a});
                else
                    m.indices.insert(m.indices.end(), {centre, a, b});
            }
        }
    return m;
}

Mesh MeshBuilder::sphere(float radius, int segments, int rings) {
    requirePositive(radius, "the radius");
    if (segments < 3 || rings < 2)
        throw std::invalid_argument("MeshBuilder: a sphere needs 3 segments and 2 rings");
    Mesh m;
    m.name = "sphere";
    // Writes rings + 1 rows from the bottom up, each of segments + 1 vertices; a pole is a whole
    // row in one place, differing only in u.
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float polar = v * glm::pi<float>(); // 0 at the bottom pole
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float a = u * glm::two_pi<float>();
            const glm::vec3 n(std::sin(polar) * std::cos(a), -std::cos(polar),
                              std::sin(polar) * std::sin(a));
            addVertex(m, n * radius, n, {u, v});
        }
    }
    const std::uint32_t row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours in row r, with c and d above them. 16 segments and 12 rings
            // give 2 * 16 * 11 = 352 triangles, as each pole row yields only one per quad.
            const std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // At the poles one triangle of each quad collapses to a line; leave it out.
            if (r > 0) m.indices.insert(m.indices.end(), {a, c, b});
            if (r + 1 < rings) m.indices.insert(m.indices.end(), {b, c, d});
        }
    return m;
}

Mesh MeshBuilder::grid(glm::vec2 size, glm::ivec2 cells,
                       const std::function<float(float, float)>& height) {
    requirePositive(size.x, "grid sides");
    requirePositive(size.y, "grid sides");
    if (cells.x < 1 || cells.y < 1)
        throw std::invalid_argument("MeshBuilder: a grid needs at least one cell each way");
    Mesh m;
    m.name = "grid";
    const glm::vec2 step = size / glm::vec2(cells);
    auto at = [&](float x, float z) { return glm::vec3(x, height ? height(x, z) : 0.0f, z); };
    for (int j = 0; j <= cells.y; ++j)
        for (int i = 0; i <= cells.x; ++i) {
            // Worked out from the index rather than by adding steps, so rounding does not build
            // up. A side of 10 in 4 cells gives -5, -2.5, 0, 2.5 and 5.
            const float x = -0.5f * size.x + i * step.x, z = -0.5f * size.y + j * step.y;
            glm::vec3 n(0, 1, 0);
            if (height) {
                // Central differences of the height function itself, so tiles of one
                // terrain meet without a seam in the shading.
                const float ex = 0.5f * step.x, ez = 0.5f * step.y;
                // Samples lie half a cell to either side, so at the border the height function is
                // called outside the grid and must give usable values there.
                const glm::vec3 dx = at(x + ex, z) - at(x - ex, z);
                const glm::vec3 dz = at(x, z + ez) - at(x, z - ez);
                // In this order the y part is step.x * step.y, which is positive, so the normal
                // points up. With 1 m cells and a rise of 1 per metre along x it is (-1, 1, 0)
                // before normalising.
                n = glm::normalize(glm::cross(dz, dx));
            }
            addVertex(m, at(x, z), n,
                      {static_cast<float>(i) / cells.x, static_cast<float>(j) / cells.y});
        }
    const std::uint32_t row = cells.x + 1;
    for (int j = 0; j < cells.y; ++j)
        for (int i = 0; i < cells.x; ++i) {
            const std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

Mesh MeshBuilder::extrude(std::span<const glm::vec2> profile, std::span<const glm::vec3> path,
                          const ExtrudeOptions& options) {
    if (profile.size() < 2) throw std::invalid_argument("MeshBuilder: a profile needs 2 points");
    if (path.size() < 2) throw std::invalid_argument("MeshBuilder: a path needs 2 points");
    // The frames below normalise each step of the path, which a zero step would break. Only
    // neighbours are compared, so a path may return to an earlier point.
    for (std::size_t i = 1; i < path.size(); ++i)
        if (glm::length(path[i] - path[i - 1]) < 1e-6f)
            throw std::invalid_argument("MeshBuilder: path points " + std::to_string(i - 1) +
                                        " and " + std::to_string(i) + " coincide");

    // A frame at each path point: forward along the path, right and up across it. At inner
    // points the cross-section lies in the plane halving the corner and is stretched sideways
    // by 1 / cos(half the turn), so straight parts keep their width.
    struct Frame {
        glm::vec3 right, up, forward;
        float stretch;
        float distance;
    };
    std::vector<Frame> frames(path.size());
    float distance = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A missing neighbour counts as zero, so the first and last frames simply follow their
        // only segment.
        const glm::vec3 in = i > 0 ? glm::normalize(path[i] - path[i - 1]) : glm::vec3(0.0f);
        const glm::vec3 out =
            i + 1 < path.size() ? glm::normalize(path[i + 1] - path[i]) : glm::vec3(0.0f);
        glm::vec3 forward = in + out;
        if (glm::length(forward) < 1e-6f) forward = out; // a full reversal
        forward = glm::normalize(forward);
        glm::vec3 right = glm::cross(options.up, forward);
        // Taken when the path runs along options.up and the cross product vanishes. With the
        // default up, a path going straight up gets right = (-1, 0, 0).
        if (glm::length(right) < 1e-6f) right = glm::cross(glm::vec3(0, 0, 1), forward);
        right = glm::normalize(right);
        const glm::vec3 up = glm::cross(forward, right);
        float stretch = 1.0f;
        // A 90 degree turn has a dot product of about 0.707 and stretches by about 1.41. The floor
        // of 0.25 holds sharp corners to 4 times the width instead of letting them shoot far out.
        if (i > 0 && i + 1 < path.size()) stretch = 1.0f / std::max(0.25f, glm::dot(forward, out));
        if (i > 0) distance += glm::length(path[i] - path[i - 1]);
        frames[i] = {right, up, forward, stretch, distance};
    }

    Mesh m;
    m.name = "extrusion";
    // A closed profile has one more segment, from the last point back to the first, which the
    // modulo below reaches.
    const std::size_t segments = options.closedProfile ? profile.size() : profile.size() - 1;
    float across = 0.0f;
    for (std::size_t s = 0; s < segments; ++s) {
        const glm::vec2 a = profile[s], b = profile[(s + 1) % profile.size()];
        const glm::vec2 d = b - a;
        const float width = glm::length(d);
        // A repeated profile point has no direction to face, so its strip is left out.
        if (width < 1e-6f) continue;
        const glm::vec2 left(-d.y / width, d.x / width); // the side this strip faces
        // Each strip has its own two vertices per frame, which keeps profile edges sharp instead
        // of blending the normals of neighbouring strips.
        const std::uint32_t base = vertexIndex(m);
        for (const Frame& f : frames) {
            // Only the sideways part is stretched; heights stay as given.
            auto place = [&](glm::vec2 p) { return f.right * (p.x * f.stretch) + f.up * p.y; };
            const glm::vec3 n = glm::normalize(f.right * left.x + f.up * left.y);
            const std::size_t i = &f - frames.data();
            const float v = f.distance * options.uvPerMetre;
            // u goes on from strip to strip through across, and v follows the distance along the
            // path. At uvPerMetre 0.5 a strip 2 m wide covers 1 in u.
            addVertex(m, path[i] + place(a), n, {across * options.uvPerMetre, v});
            addVertex(m, path[i] + place(b), n, {(across + width) * options.uvPerMetre, v});
        }
        for (std::uint32_t i = 0; i + 1 < frames.size(); ++i) {
            const std::uint32_t p0 = base + 2 * i, p1 = p0 + 1, p2 = p0 + 2, p3 = p0 + 3;
            m.indices.insert(m.indices.end(), {p0, p2, p1, p1, p2, p3});
        }
        across += width;
    }
    // Caps asked for on an open profile or one of two points are skipped without an error.
    if (options.caps && options.closedProfile && profile.size() >= 3) {
        // Walking the profile with the outside on the left runs clockwise seen from behind the
        // path's start, so its fan faces backwards there and must be reversed at the far end.
        for (int end = 0; end < 2; ++end) {
            const Frame& f = end == 0 ? frames.front() : frames.back();
            const glm::vec3 origin = end == 0 ? path.front() : path.back();
            const glm::vec3 n = end == 0 ? -f.forward : f.forward;
            const std::uint32_t base = vertexIndex(m);
            // The end frames have a stretch of 1, so leaving it out still puts the cap's rim on
            // the strips' ends.
            for (const glm::vec2& p : profile)
                addVertex(m, origin + f.right * p.x + f.up * p.y, n, p * options.uvPerMetre);
            // A fan from the first point, which is why the profile must be convex: four points
            // give (0, 1, 2) and (0, 2, 3).
            for (std::uint32_t i = 1; i + 1 < profile.size(); ++i) {
                if (end == 0)
                    m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
                else
                    m.indices.insert(m.indices.end(), {base, base + i + 1, base + i});
            }
        }
    }
    return m;
}

void MeshBuilder::append(Mesh& into, const Mesh& part, const glm::mat4& transform) {
    // Taken before anything is added; it is the shift for all the part's indices.
    const std::uint32_t base = vertexIndex(into);
    // Bring optional arrays of `into` to full length first, so the parts line up.
    into.normals.resize(into.positions.size(), glm::vec3(0, 1, 0));
    into.uvs.resize(into.positions.size(), glm::vec2(0.0f));
    // Decided before the loop: an empty mesh has no colours yet even when the part brings some.
    const bool withColors = !part.colors.empty() || !into.colors.empty();
    if (withColors) into.colors.resize(into.positions.size(), glm::vec4(1));
    // Without indices the vertices were drawn as a plain triangle list. Once the part adds indices
    // that no longer applies, so the old vertices must be listed too or they would vanish.
    if (into.indices.empty() && base > 0)
        for (std::uint32_t i = 0; i < base; ++i)
            into.indices.push_back(i);
    // Normals go through the inverse transpose, so a squashed part still shades right.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        const glm::vec3 n = i < part.normals.size() ? part.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec3 tn = normalMatrix * n;
        // A zero normal cannot be normalised, so it is kept as it was.
        into.normals.push_back(glm::length(tn) > 1e-12f ? glm::normalize(tn) : n);
        into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : glm::vec2(0.0f));
        if (withColors)
            into.colors.push_back(i < part.colors.size() ? part.colors[i] : glm::vec4(1.0f));
    }
    const std::size_t corners = part.indices.empty() ? part.positions.size() : part.indices.size();
    // Leftover corners that do not fill a triangle are dropped: 7 corners give two triangles.
    for (std::size_t i = 0; i + 2 < corners; i += 3) {
        std::uint32_t t[3];
        for (int k = 0; k < 3; ++k)
            t[k] = base +
                   (part.indices.empty() ? static_cast<std::uint32_t>(i + k) : part.indices[i + k]);
        // A mirroring transform turns the faces inside out; swap two corners to turn them back.
        if (mirrored) std::swap(t[1], t[2]);
        into.indices.insert(into.indices.end(), {t[0], t[1], t[2]});
    }
    into.markChanged();
}

void MeshBuilder::paint(Mesh& mesh, glm::vec4 color) {
    mesh.colors.assign(mesh.positions.size(), color);
    mesh.markChanged();
}

} // namespace tl
