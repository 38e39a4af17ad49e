#pragma once
/// Draws a mesh with a material at its object's placement. The mesh and the material are
/// shared: a level made of thousands of sleepers holds one sleeper mesh and one material, and
/// the renderer draws all the sleepers in a single instanced call.
#include <cstdint>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace tl {

class Scene;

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

    /// The mesh as placed in the world, kept until the object or a parent moves or the mesh
    /// changes: the renderer asks every frame for thousands of renderers that never move.
    struct Placement {
        glm::mat4 matrix{1.0f};
        Bounds box;            // empty without a mesh
        bool mirrored = false; // the matrix turns the mesh inside out
    };
    const Placement& placement() const;

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    void onEnable() override;
    void onDisable() override;

  private:
    friend class RenderWorld;
    int m_slot = -1;
    bool m_ownsMaterial = false;
    mutable Placement m_placement;
    mutable bool m_placed = false;
    mutable std::uint32_t m_placedGeneration = 0;
    mutable const Mesh* m_placedMesh = nullptr;
    mutable std::uint64_t m_placedMeshVersion = 0;
};

/// Packs the mesh of every renderer in the scene, active or not (Mesh::pack): for a scene
/// whose build is done, so its meshes are held in about half the memory.
void packMeshes(Scene& scene);

} // namespace tl
