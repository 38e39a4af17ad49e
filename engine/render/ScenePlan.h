#pragma once
/// The renderer's CPU half of a frame: which mesh renderers the camera and the sun see, grouped
/// so that every renderer of one mesh and one material becomes one instanced draw. Kept apart
/// from the drawing API so it can be measured and tested alone.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Frustum.h"

namespace tl {

class Mesh;
class Material;
class MeshRenderer;

/// One draw: `count` instances of a mesh with a material, their matrices at `first` in the
/// plan's instance array.
struct DrawBatch {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material; // null: the default material
    bool mirrored = false;              // matrices that turn the mesh inside out
    bool receiveShadows = true;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    float distance = 0.0f; // from the camera; transparent batches sort by it
};

struct ScenePlan {
    std::vector<glm::mat4> instances;
    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> transparent; // far to near, one renderer each
    std::vector<DrawBatch> shadowCasters;
    int visibleObjects = 0;
    int culledObjects = 0;

    /// Empties the plan, keeping its storage for the next frame.
    void clear();

    /// Working storage kept between frames, so a steady frame allocates nothing.
    struct Scratch;
    std::shared_ptr<Scratch> scratch;
};

/// Fills `plan` from the renderers. `shadowView` is null when no shadows are drawn.
void planScene(const std::vector<MeshRenderer*>& renderers, const Frustum& view,
               glm::vec3 cameraPosition, const Frustum* shadowView, ScenePlan& plan);

} // namespace tl
