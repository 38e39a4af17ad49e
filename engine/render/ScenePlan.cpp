/*
 * Turns the list of mesh renderers into draw batches and one shared matrix array, using no
 * graphics calls. A single pass tests the renderers against the camera and shadow views and sorts
 * the survivors into index lists. Opaque and shadow lists are then grouped by key, while blended
 * ones are sorted by distance and stay single. The matrices therefore lie in the order opaque,
 * casters, blended, and a visible caster has its matrix in there twice. The scratch storage lives
 * on the plan, so copies of a plan share it and must not be filled at the same time.
 */
#include "engine/render/ScenePlan.h"

#include <algorithm>
#include <unordered_map>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace tl {

namespace {

// Renderers share a draw only when all four fields match. Mesh and material compare by address, so
// two equal materials held as separate objects make two batches.
struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    bool mirrored;
    bool receiveShadows;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const {
        std::size_t h = std::hash<const void*>()(k.mesh);
        h ^= std::hash<const void*>()(k.material) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h ^ (k.mirrored ? 0x51u : 0u) ^ (k.receiveShadows ? 0xa2u : 0u);
    }
};

} // namespace

struct ScenePlan::Scratch {
    struct Item {
        const MeshRenderer* renderer;
        BatchKey key;
        glm::mat4 matrix;
        float distance;
    };
    std::vector<Item> items;           // every renderer with something to draw
    std::vector<std::uint32_t> opaque; // indices into items
    std::vector<std::uint32_t> casters;
    std::vector<std::uint32_t> blended;
    std::vector<std::uint32_t> batchOf; // per index of the list being grouped
    std::vector<std::uint32_t> fill;    // per batch: instances placed so far
    std::unordered_map<BatchKey, std::uint32_t, BatchKeyHash> slot;

    /// Groups the listed items by key in the order the keys first appear (so the draw order
    /// does not depend on where in memory meshes live), writing their matrices batch by batch.
    void group(const std::vector<std::uint32_t>& list, ScenePlan& plan,
               std::vector<DrawBatch>& out) {
        // Example with an empty plan and keys A, B, A: batchOf becomes 0, 1, 0, the counts 2 and
        // 1, the firsts 0 and 2, and the matrices land at 0, 2 and 1.
        slot.clear();
        batchOf.resize(list.size());
        const std::size_t firstBatch = out.size();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Item& item = items[list[i]];
            auto [it, added] =
                slot.try_emplace(item.key, static_cast<std::uint32_t>(out.size() - firstBatch));
            if (added) {
                DrawBatch b;
                b.mesh = item.renderer->mesh;
                b.material = item.renderer->material;
                b.mirrored = item.key.mirrored;
                b.receiveShadows = item.key.receiveShadows;
                out.push_back(std::move(b));
            }
            batchOf[i] = it->second;
            ++out[firstBatch + it->second].count;
        }
        // Counts must be final before this point, since a batch starts where the one before it
        // ends. Starting at the present size keeps the matrices of lists grouped earlier.
        std::uint32_t next = static_cast<std::uint32_t>(plan.instances.size());
        fill.assign(out.size() - firstBatch, 0);
        for (std::size_t b = firstBatch; b < out.size(); ++b) {
            out[b].first = next;
            next += out[b].count;
        }
        plan.instances.resize(next);
        for (std::size_t i = 0; i < list.size(); ++i) {
            DrawBatch& b = out[firstBatch + batchOf[i]];
            plan.instances[b.first + fill[batchOf[i]]++] = items[list[i]].matrix;
        }
    }
};

void ScenePlan::clear() {
    instances.clear();
    opaque.clear();
    transparent.clear();
    shadowCasters.clear();
    visibleObjects = 0;
    culledObjects = 0;
}

void planScene(const std::vector<MeshRenderer*>& renderers, const Frustum& view,
               glm::vec3 cameraPosition, const Frustum* shadowView, ScenePlan& plan) {
    plan.clear();
    if (!plan.scratch) plan.scratch = std::make_shared<ScenePlan::Scratch>();
    ScenePlan::Scratch& s = *plan.scratch;
    // The items hold raw renderer pointers, good only during this call; those left from the last
    // frame are dropped unread.
    s.items.clear();
    s.opaque.clear();
    s.casters.clear();
    s.blended.clear();
    for (const MeshRenderer* r : renderers) {
        if (!r->mesh || r->mesh->vertexCount() == 0) continue;
        const MeshRenderer::Placement& placed = r->placement();
        const Bounds& box = placed.box;
        const Material* material = r->material.get();
        const bool transparent = material && material->transparent;
        const bool visible = view.intersects(box);
        const bool casts =
            shadowView && r->castShadows && !transparent && shadowView->intersects(box);
        // An object outside the camera view counts as culled even when its shadow is still drawn;
        // one without vertices is in neither count.
        visible ? ++plan.visibleObjects : ++plan.culledObjects;
        if (!visible && !casts) continue;
        const auto index = static_cast<std::uint32_t>(s.items.size());
        s.items.push_back({r,
                           {r->mesh.get(), material, placed.mirrored, r->receiveShadows},
                           placed.matrix,
                           glm::length(box.center() - cameraPosition)});
        if (visible) (transparent ? s.blended : s.opaque).push_back(index);
        if (casts) s.casters.push_back(index);
    }
    s.group(s.opaque, plan, plan.opaque);
    s.group(s.casters, plan, plan.shadowCasters);
    // Blending depends on order, so the farthest comes first; the stable sort keeps equal
    // distances in input order, which stops ties from swapping between frames.
    std::stable_sort(s.blended.begin(), s.blended.end(), [&](std::uint32_t a, std::uint32_t b) {
        return s.items[a].distance > s.items[b].distance;
    });
    for (std::uint32_t i : s.blended) {
        const ScenePlan::Scratch::Item& item = s.items[i];
        DrawBatch batch;
        batch.mesh = item.renderer->mesh;
        batch.material = item.renderer->material;
        batch.mirrored = item.key.mirrored;
        batch.receiveShadows = item.key.receiveShadows;
        batch.first = static_cast<std::uint32_t>(plan.instances.size());
        batch.count = 1;
        batch.distance = item.distance;
        plan.instances.push_back(item.matrix);
        plan.transparent.push_back(std::move(batch));
    }
}

} // namespace tl
