#include "engine/render/ScenePlan.h"

#include <algorithm>
#include <unordered_map>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace tl {

namespace {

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

struct Visible {
    BatchKey key;
    const MeshRenderer* renderer;
    glm::mat4 matrix;
};

/// Groups in the order the keys first appear, so the draw order does not depend on
/// where in memory the meshes happen to live.
void group(const std::vector<Visible>& items, ScenePlan& plan, std::vector<DrawBatch>& out) {
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> slot;
    std::vector<std::vector<std::size_t>> members;
    std::vector<BatchKey> keys;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto [it, added] = slot.try_emplace(items[i].key, keys.size());
        if (added) {
            keys.push_back(items[i].key);
            members.emplace_back();
        }
        members[it->second].push_back(i);
    }
    for (std::size_t b = 0; b < keys.size(); ++b) {
        DrawBatch batch;
        const MeshRenderer* first = items[members[b].front()].renderer;
        batch.mesh = first->mesh;
        batch.material = first->material;
        batch.mirrored = keys[b].mirrored;
        batch.receiveShadows = keys[b].receiveShadows;
        batch.first = static_cast<std::uint32_t>(plan.instances.size());
        batch.count = static_cast<std::uint32_t>(members[b].size());
        for (std::size_t i : members[b])
            plan.instances.push_back(items[i].matrix);
        out.push_back(batch);
    }
}

} // namespace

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
    std::vector<Visible> opaque, casters;
    struct Blended {
        Visible item;
        float distance;
    };
    std::vector<Blended> blended;
    opaque.reserve(renderers.size());
    for (const MeshRenderer* r : renderers) {
        if (!r->mesh || r->mesh->positions.empty()) continue;
        const glm::mat4 matrix = r->transform().localToWorldMatrix();
        const Bounds box = r->mesh->bounds().transformed(matrix);
        const Material* material = r->material.get();
        const bool transparent = material && material->transparent;
        const BatchKey key{r->mesh.get(), material, glm::determinant(glm::mat3(matrix)) < 0.0f,
                           r->receiveShadows};
        if (view.intersects(box)) {
            ++plan.visibleObjects;
            if (transparent)
                blended.push_back({{key, r, matrix}, glm::length(box.center() - cameraPosition)});
            else
                opaque.push_back({key, r, matrix});
        } else {
            ++plan.culledObjects;
        }
        if (shadowView && r->castShadows && !transparent && shadowView->intersects(box))
            casters.push_back({key, r, matrix});
    }
    group(opaque, plan, plan.opaque);
    group(casters, plan, plan.shadowCasters);
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Blended& a, const Blended& b) { return a.distance > b.distance; });
    for (const Blended& b : blended) {
        DrawBatch batch;
        batch.mesh = b.item.renderer->mesh;
        batch.material = b.item.renderer->material;
        batch.mirrored = b.item.key.mirrored;
        batch.receiveShadows = b.item.key.receiveShadows;
        batch.first = static_cast<std::uint32_t>(plan.instances.size());
        batch.count = 1;
        batch.distance = b.distance;
        plan.instances.push_back(b.item.matrix);
        plan.transparent.push_back(batch);
    }
}

} // namespace tl
