#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Engine.h"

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
    if (!mesh) return {};
    return mesh->bounds().transformed(transform().localToWorldMatrix());
}

void MeshRenderer::onEnable() {
    engine().system<RenderWorld>().add(*this);
}

void MeshRenderer::onDisable() {
    engine().system<RenderWorld>().remove(*this);
}

} // namespace tl
