#pragma once
/// The pieces every procedural model is made from: lofted bodies, painted parts merged into one
/// mesh per object, and a per-scene library that hands out shared meshes and materials so that
/// repeated models (sleepers, trees, figures) are drawn instanced.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace tl {
class GameObject;
class Scene;
} // namespace tl

namespace content::models {

/// One cross-section of a lofted body: a rounded rectangle at `z` metres, `width` × `height`
/// metres with its bottom at `bottom`, corners rounded by `round` (0 square .. 1 elliptical).
struct LoftSection {
    float z = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    float bottom = 0.0f;
    float round = 0.3f;
};

/// A closed body through `sections` (ordered by increasing z, at least two), with end caps;
/// `around` points per section (≥ 8). Smooth normals.
tl::Mesh loft(const std::vector<LoftSection>& sections, int around = 20);

/// A mesh built from parts, each with its own colour: one draw per object whatever its detail.
class MeshPainter {
  public:
    /// Adds `part` moved by `transform`, painted `colour` (linear RGB).
    void add(tl::Mesh part, glm::vec3 colour, const glm::mat4& transform = glm::mat4(1.0f));
    /// A box of `size` centred at `centre`, painted.
    void box(glm::vec3 centre, glm::vec3 size, glm::vec3 colour);
    /// A cylinder lying along `axis` (x, y or z: 0, 1, 2) centred at `centre`.
    void cylinder(glm::vec3 centre, float radius, float length, int axis, glm::vec3 colour,
                  int segments = 12);
    std::shared_ptr<tl::Mesh> finish(const std::string& name);
    tl::Mesh& mesh() { return m_mesh; }

  private:
    tl::Mesh m_mesh;
};

/// Shared meshes and materials for one scene, made on first request under a key. It lives on
/// the scene's "ModelLibrary" object, so every builder of the level finds the same copies.
class ModelLibrary : public tl::Behaviour<ModelLibrary> {
  public:
    /// The scene's library, made the first time it is asked for.
    static ModelLibrary& of(tl::Scene& scene);

    std::shared_ptr<tl::Mesh> mesh(const std::string& key, const std::function<tl::Mesh()>& make);
    std::shared_ptr<tl::Material>
    material(const std::string& key, const std::function<std::shared_ptr<tl::Material>()>& make);
    /// A lit white material for meshes that carry their colours in their vertices.
    std::shared_ptr<tl::Material> painted();

  private:
    std::map<std::string, std::shared_ptr<tl::Mesh>> m_meshes;
    std::map<std::string, std::shared_ptr<tl::Material>> m_materials;
};

/// A child object of `parent` (or a root object) drawing `mesh` with `material`.
tl::GameObject* attachMesh(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                           std::shared_ptr<tl::Mesh> mesh, std::shared_ptr<tl::Material> material,
                           bool castShadows = true);

/// RGB from 0..255 figures, for readable colour tables (the renderer shows colours as given).
glm::vec3 rgb(int r, int g, int b);

} // namespace content::models
