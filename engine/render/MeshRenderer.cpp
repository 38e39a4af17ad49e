#include "engine/render/MeshRenderer.h"

#include <unordered_set>
#include <vector>

#include "engine/base/SideBySide.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace tl {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour<MeshRenderer>(other), mesh(other.mesh), material(other.material),
      castShadows(other.castShadows), receiveShadows(other.receiveShadows) {}

Material& MeshRenderer::ownMaterial() {
    if (!m_ownsMaterial) {
        material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
        m_ownsMaterial = true;
    }
    return *material;
}

Bounds MeshRenderer::worldBounds() const {
    return placement().box;
}

const MeshRenderer::Placement& MeshRenderer::placement() const {
    const Transform& t = transform();
    const Mesh* current = mesh.get();
    const std::uint64_t meshVersion = current ? current->version() : 0;
    if (m_placed && m_placedGeneration == t.worldGeneration() && m_placedMesh == current &&
        m_placedMeshVersion == meshVersion)
        return m_placement;
    m_placement.matrix = t.localToWorldMatrix();
    m_placement.box = current ? current->bounds().transformed(m_placement.matrix) : Bounds{};
    m_placement.mirrored = glm::determinant(glm::mat3(m_placement.matrix)) < 0.0f;
    // Read after localToWorldMatrix(): working the matrix out keeps it, and only a kept
    // matrix moves the generation on when the object moves.
    m_placedGeneration = t.worldGeneration();
    m_placedMesh = current;
    m_placedMeshVersion = meshVersion;
    m_placed = true;
    return m_placement;
}

void MeshRenderer::onEnable() {
    engine().system<RenderWorld>().add(*this);
}

void MeshRenderer::onDisable() {
    engine().system<RenderWorld>().remove(*this);
}

void packMeshes(Scene& scene) {
    // Each mesh once, however many renderers share it; each packs only itself, so they are
    // packed side by side.
    std::vector<Mesh*> meshes;
    std::unordered_set<const Mesh*> seen;
    for (const auto& object : scene.objects())
        for (MeshRenderer* r : object->getComponents<MeshRenderer>())
            if (r->mesh && seen.insert(r->mesh.get()).second) meshes.push_back(r->mesh.get());
    doSideBySide(meshes.size(), [&](std::size_t i) { meshes[i]->pack(); });
}

} // namespace tl
