#include "content/models/RoadModels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "content/models/Landform.h"
#include "content/models/ModelKit.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/traffic/Carpatrol.h"
#include "game/traffic/DummyAICar.h"

namespace content::models {

namespace {

constexpr float kRoadLift = 0.04f;  // a laid road's top above the land: under the others' 0.06
constexpr float kRoadHalf = 3.0f;   // metres either side of a car's way
constexpr float kPatrolStep = 4.0f; // metres between the points of a patrolling car's way

struct Triangle {
    glm::vec3 a, b, c;
};

// The road surface already built: every triangle drawn in the asphalt material, in the world.
std::vector<Triangle> roadSurface(tl::Scene& s) {
    std::vector<Triangle> out;
    for (const auto& o : s.objects()) {
        const auto* r = o->getComponent<tl::MeshRenderer>();
        if (!r || !r->mesh || !r->material || r->material->name != "Asphalt") continue;
        const glm::mat4 toWorld = o->transform().localToWorldMatrix();
        const std::vector<glm::vec3> p = r->mesh->readPositions();
        const std::vector<std::uint32_t> idx = r->mesh->readIndices();
        const auto world = [&](std::uint32_t i) { return glm::vec3(toWorld * glm::vec4(p[i], 1)); };
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
            out.push_back({world(idx[i]), world(idx[i + 1]), world(idx[i + 2])});
    }
    return out;
}

// The height of the highest road over (x, z), if one covers it.
std::optional<float> roadHeightAt(const std::vector<Triangle>& road, float x, float z) {
    std::optional<float> best;
    for (const Triangle& t : road) {
        const glm::vec2 a(t.a.x, t.a.z), b(t.b.x, t.b.z), c(t.c.x, t.c.z), p(x, z);
        const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
        if (std::abs(det) < 1e-6f) continue;
        const float u = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / det;
        const float v = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / det;
        const float w = 1.0f - u - v;
        if (u < -1e-4f || v < -1e-4f || w < -1e-4f) continue;
        const float y = u * t.a.y + v * t.b.y + w * t.c.y;
        if (!best || y > *best) best = y;
    }
    return best;
}

// Adds to `roads` a road along the stretches of `way` that no road covers, reaching one point
// into the road beyond each, so the two meet.
void layRoad(tl::Mesh& roads, const std::vector<glm::vec3>& way, const std::vector<bool>& covered) {
    std::size_t i = 0;
    while (i < way.size()) {
        if (covered[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end + 1 < way.size() && !covered[end + 1])
            ++end;
        const std::size_t from = i > 0 ? i - 1 : i, to = std::min(end + 1, way.size() - 1);
        std::vector<glm::vec3> line;
        for (std::size_t k = from; k <= to; ++k)
            if (line.empty() || glm::length(way[k] - line.back()) > 0.05f) line.push_back(way[k]);
        if (line.size() >= 2) {
            const std::vector<glm::vec2> profile{{-kRoadHalf, 0.0f}, {kRoadHalf, 0.0f}};
            tl::MeshBuilder::append(roads, tl::MeshBuilder::extrude(profile, line));
        }
        i = end + 1;
    }
}

} // namespace

void buildCarRoads(tl::Scene& s, const Landform& land) {
    tl::GameObject* traffic = s.find("RoadTraffic");
    if (!traffic) return;
    const std::vector<Triangle> road = roadSurface(s);
    auto asphalt = ModelLibrary::of(s).material(
        "Asphalt", [] { return tl::Material::make(glm::vec4(rgb(70, 72, 76), 1.0f)); });
    tl::Mesh roads; // all of them one mesh, one draw
    // Where a way runs: on a road already there, or on the one laid under it.
    const auto surface = [&](glm::vec3 p, bool& covered) {
        const std::optional<float> on = roadHeightAt(road, p.x, p.z);
        covered = on.has_value();
        return on ? *on : land.heightAt(p.x, p.z) + kRoadLift;
    };
    for (tl::GameObject* car : traffic->children()) {
        std::vector<glm::vec3> way;
        std::vector<bool> covered;
        bool on = false;
        if (auto* d = car->getComponent<game::DummyAICar>()) {
            tl::GameObject* group = d->PathGroup.get();
            if (!group) continue;
            for (tl::GameObject* w : group->children()) {
                glm::vec3 p = w->transform().position();
                p.y = surface(p, on);
                w->transform().setPosition(p);
                way.push_back(p);
                covered.push_back(on);
            }
            if (!way.empty()) car->transform().setPosition(way.front());
        } else if (auto* patrol = car->getComponent<game::Carpatrol>()) {
            // It drives level, at the height of the road where it stops.
            tl::GameObject* target = patrol->Pos2.get();
            if (!target) continue;
            glm::vec3 to = target->transform().position();
            to.y = surface(to, on);
            target->transform().setPosition(to);
            glm::vec3 from = car->transform().position();
            from.y = to.y;
            car->transform().setPosition(from);
            for (const glm::vec3& p : resample({from, to}, kPatrolStep)) {
                way.push_back({p.x, surface(p, on), p.z});
                covered.push_back(on);
            }
        }
        if (way.size() >= 2) layRoad(roads, way, covered);
    }
    if (roads.positions.empty()) return;
    roads.name = "CarRoads";
    roads.markChanged();
    attachMesh(s, nullptr, "CarRoads", std::make_shared<tl::Mesh>(std::move(roads)), asphalt,
               false);
}

} // namespace content::models
