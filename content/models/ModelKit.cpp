/*
 * Turns simple shapes into meshes and shares them across a scene. loft skins a row of
 * cross-sections into a closed body, while MeshPainter gathers coloured parts into one mesh that
 * keeps a colour for each vertex. ModelLibrary holds finished meshes and materials by key, and
 * attachMesh puts a mesh and a material on a new scene object. A typical path is to paint parts
 * inside a library callback, then attach the shared result.
 */
#include "content/models/ModelKit.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace content::models {

namespace {

// A point of a rounded rectangle of half sizes (1, 1) at angle t: a superellipse whose exponent
// goes from a near-square (round 0) to an ellipse (round 1).
glm::vec2 roundedCorner(float t, float round) {
    // Round 1 gives exponent 2, a true ellipse; round 0 gives 12, nearly square. At 45 degrees the
    // point is then about (0.71, 0.71) or (0.94, 0.94).
    const float n = 2.0f + (1.0f - glm::clamp(round, 0.0f, 1.0f)) * 10.0f;
    const float c = std::cos(t), s = std::sin(t);
    const float e = 2.0f / n;
    // The power is taken of the absolute value, as a negative base with a fractional exponent
    // gives NaN; copysign then puts the point back in its quadrant.
    return {std::copysign(std::pow(std::abs(c), e), c), std::copysign(std::pow(std::abs(s), e), s)};
}

} // namespace

// Lays the vertices out ring by ring, then adds one centre for each cap. Two sections of 20 points
// make 42 vertices and 80 triangles: 40 for the side and 20 for each cap. The increasing z of the
// sections is not checked, and reversing it would turn the faces inside out.
tl::Mesh loft(const std::vector<LoftSection>& sections, int around) {
    if (sections.size() < 2 || around < 8)
        throw std::invalid_argument("loft needs two sections and eight points around");
    tl::Mesh m;
    const auto ring = [&](const LoftSection& s, int i) {
        // Start at the bottom and walk round clockwise when seen from the front (+z).
        const float t = -glm::half_pi<float>() +
                        glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(around);
        const glm::vec2 p = roundedCorner(t, s.round);
        return glm::vec3(p.x * s.width / 2.0f, s.bottom + s.height / 2.0f + p.y * s.height / 2.0f,
                         s.z);
    };
    for (const LoftSection& s : sections)
        for (int i = 0; i < around; ++i) {
            m.positions.push_back(ring(s, i));
            m.uvs.push_back({static_cast<float>(i) / static_cast<float>(around), s.z});
        }
    const auto at = [&](std::size_t section, int i) {
        // The modulo closes the ring on its own first vertex: with 20 around, point 20 of section
        // 1 is vertex 20 again, not 40.
        return static_cast<std::uint32_t>(section * static_cast<std::size_t>(around) +
                                          static_cast<std::size_t>(i % around));
    };
    for (std::size_t k = 0; k + 1 < sections.size(); ++k)
        for (int i = 0; i < around; ++i) {
            const std::uint32_t a = at(k, i), b = at(k, i + 1), c = at(k + 1, i),
                                d = at(k + 1, i + 1);
            // Two triangles for each quad between neighbouring rings. With 20 around, the first
            // quad is (0, 1, 20) and (1, 21, 20); both must wind the same way to face outwards.
            m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
        }
    // Caps: a fan round a centre point of each end section.
    const auto cap = [&](std::size_t section, bool front) {
        const LoftSection& s = sections[section];
        const auto centre = static_cast<std::uint32_t>(m.positions.size());
        m.positions.push_back({0.0f, s.bottom + s.height / 2.0f, s.z});
        m.uvs.push_back({0.5f, s.z});
        for (int i = 0; i < around; ++i) {
            const std::uint32_t a = at(section, i), b = at(section, i + 1);
            // The two ends face opposite ways, so the back cap runs its fan in reverse.
            if (front)
                m.indices.insert(m.indices.end(), {centre, a, b});
            else
                m.indices.insert(m.indices.end(), {centre, b, a});
        }
    };
    cap(0, false);
    cap(sections.size() - 1, true);
    // Needs the full index list, so it comes after the caps.
    m.recalculateNormals();
    return m;
}

// Takes the part by value, so painting it leaves the caller's mesh alone. Afterwards the merged
// mesh must hold one colour per vertex.
void MeshPainter::add(tl::Mesh part, glm::vec3 colour, const glm::mat4& transform) {
    tl::MeshBuilder::paint(part, glm::vec4(colour, 1.0f));
    const std::size_t before = m_mesh.positions.size();
    tl::MeshBuilder::append(m_mesh, part, transform);
    // append() leaves the colours off when the first part goes into an empty mesh.
    if (m_mesh.colors.size() < m_mesh.positions.size()) {
        // Earlier vertices without a colour become white, and only the new part's take `colour`.
        // For a first part `before` is 0, so all of them get its colour.
        m_mesh.colors.resize(before, glm::vec4(1.0f));
        m_mesh.colors.resize(m_mesh.positions.size(), glm::vec4(colour, 1.0f));
    }
}

void MeshPainter::box(glm::vec3 centre, glm::vec3 size, glm::vec3 colour) {
    add(tl::MeshBuilder::box(size), colour, glm::translate(glm::mat4(1.0f), centre));
}

void MeshPainter::cylinder(glm::vec3 centre, float radius, float length, int axis, glm::vec3 colour,
                           int segments) {
    glm::mat4 t = glm::translate(glm::mat4(1.0f), centre);
    // The cylinder is built along y, so axis 1 needs no turn. The rotation is multiplied in after
    // the translation, so it turns the part about its own centre and not about the origin.
    if (axis == 0) t = glm::rotate(t, glm::half_pi<float>(), glm::vec3(0, 0, 1));
    if (axis == 2) t = glm::rotate(t, glm::half_pi<float>(), glm::vec3(1, 0, 0));
    add(tl::MeshBuilder::cylinder(radius, length, segments), colour, t);
}

std::shared_ptr<tl::Mesh> MeshPainter::finish(const std::string& name) {
    auto mesh = std::make_shared<tl::Mesh>(std::move(m_mesh));
    mesh->name = name;
    mesh->markChanged();
    // A moved-from mesh has unspecified contents; a fresh one lets the painter start another
    // model.
    m_mesh = tl::Mesh{};
    return mesh;
}

ModelLibrary& ModelLibrary::of(tl::Scene& scene) {
    if (tl::GameObject* o = scene.find("ModelLibrary"))
        if (auto* library = o->getComponent<ModelLibrary>()) return *library;
    // Reached when the object or its component is missing. The scene owns the library, so the
    // reference is good only while that object lives.
    return *scene.createObject("ModelLibrary")->addComponent<ModelLibrary>();
}

std::shared_ptr<tl::Mesh> ModelLibrary::mesh(const std::string& key,
                                             const std::function<tl::Mesh()>& make) {
    // The key alone decides: once the slot is filled, a later caller's `make` is not run, so
    // different shapes need different keys. If `make` throws, the slot stays empty and the next
    // request tries again.
    auto& slot = m_meshes[key];
    if (!slot) {
        slot = std::make_shared<tl::Mesh>(make());
        slot->name = key;
    }
    return slot;
}

std::shared_ptr<tl::Material>
ModelLibrary::material(const std::string& key,
                       const std::function<std::shared_ptr<tl::Material>()>& make) {
    auto& slot = m_materials[key];
    if (!slot) {
        slot = make();
        // The key becomes the material's name, which the car roads rely on to find surfaces drawn
        // in "Asphalt". `make` must not return null, as the name is written straight through it.
        slot->name = key;
    }
    return slot;
}

std::shared_ptr<tl::Material> ModelLibrary::painted() {
    return material("Painted", [] { return tl::Material::make({1, 1, 1, 1}); });
}

tl::GameObject* attachMesh(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                           std::shared_ptr<tl::Mesh> mesh, std::shared_ptr<tl::Material> material,
                           bool castShadows) {
    tl::GameObject* o = scene.createObject(name, parent);
    // The lambda moves out of this function's own parameters by reference, so it has to run once
    // and before addComponent returns.
    o->addComponent<tl::MeshRenderer>([&](tl::MeshRenderer& r) {
        r.mesh = std::move(mesh);
        r.material = std::move(material);
        r.castShadows = castShadows;
    });
    return o;
}

glm::vec3 rgb(int r, int g, int b) {
    // A plain division with no gamma step or clamping: 51 becomes 0.2, and figures above 255 pass
    // 1.
    return glm::vec3(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)) / 255.0f;
}

} // namespace content::models
