#pragma once
/// Draws a mesh with a material at its object's placement. The mesh and the material are
/// shared: a level made of thousands of sleepers holds one sleeper mesh and one material, and
/// the renderer draws all the sleepers in a single instanced call.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace tl {

class MeshRenderer : public Behaviour<MeshRenderer> {
  public:
    std::shared_ptr<Mesh> mesh;
    /// The shared material; null draws a plain white lit surface.
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;

    /// A material of this renderer's own: a copy of the shared one made on first use, so a
    /// change (a scrolling texture) shows on this renderer only. Copies of the object make
    /// their own copy in turn.
    Material& ownMaterial();

    /// The box around the mesh as placed in the world (empty without a mesh).
    Bounds worldBounds() const;

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    void onEnable() override;
    void onDisable() override;

  private:
    friend class RenderWorld;
    int m_slot = -1;
    bool m_ownsMaterial = false;
};

} // namespace tl
