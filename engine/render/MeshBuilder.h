#pragma once
/// Meshes made in code: the shapes a route is built from. Every shape is centred on its own
/// origin unless said otherwise, faces outward (see the winding rule in Mesh.h), and has
/// normals and texture coordinates. Wrap the result for renderers:
///     auto sleeper = std::make_shared<tl::Mesh>(tl::MeshBuilder::box({2.6f, 0.15f, 0.25f}));
#include <functional>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace tl {

struct ExtrudeOptions {
    /// Joins the profile's last point back to its first (a tube rather than a strip).
    bool closedProfile = false;
    /// Texture coordinates per metre: u across the profile, v along the path.
    float uvPerMetre = 1.0f;
    /// The world direction the profile's y axis leans towards along the path.
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    /// Adds flat end faces at the path's two ends (closed profiles only; the profile must be
    /// convex for the caps to be right).
    bool caps = false;
};

class MeshBuilder {
  public:
    /// A box of `size` metres.
    static Mesh box(glm::vec3 size);
    /// An upright cylinder (along y) of `radius` and `height`, `segments` ≥ 3 around.
    static Mesh cylinder(float radius, float height, int segments = 16, bool caps = true);
    /// A sphere of `radius`, `segments` ≥ 3 around and `rings` ≥ 2 from pole to pole.
    static Mesh sphere(float radius, int segments = 16, int rings = 12);
    /// A grid in the x–z plane of `size` metres split into `cells`, lifted to y = height(x, z)
    /// (local metres; a flat plane without a function). Texture coordinates run 0..1 across.
    static Mesh grid(glm::vec2 size, glm::ivec2 cells,
                     const std::function<float(float x, float z)>& height = {});
    /// Sweeps a 2D profile along a 3D polyline (rails, ballast beds, roads, platforms).
    /// Profile points are (sideways, up) metres in the plane across the path, x to the right of
    /// the direction of travel. Each profile segment faces to its left as it is walked, so a
    /// profile walked over the top from left to right faces up and out. Corners of the path are
    /// mitred, so the cross-section keeps its width. Needs ≥ 2 profile and ≥ 2 path points
    /// (std::invalid_argument otherwise, or when two path points coincide).
    static Mesh extrude(std::span<const glm::vec2> profile, std::span<const glm::vec3> path,
                        const ExtrudeOptions& options = {});
    /// Appends `part` moved by `transform` (normals follow) to `into`; parts without colours
    /// get white, so a merged mesh keeps the colours of those that had them.
    static void append(Mesh& into, const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f));
    /// Sets every vertex colour (shapes are white unless coloured).
    static void paint(Mesh& mesh, glm::vec4 color);
};

} // namespace tl
