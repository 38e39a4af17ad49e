/*
 * Lays a railway along a centre line: the outlines of two rails and a ballast bed are extruded
 * along stretches of the line, and sleeper objects are set out along it at even spacing. The line
 * is resampled once and both parts walk that same list of points, so rails, bed and sleepers
 * follow one path. Heights are counted from the rail head at 0, and everything built hangs under
 * the one root object that is returned.
 */
#include "content/models/TrackModel.h"

#include <cmath>
#include <memory>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "content/models/Landform.h"
#include "content/models/ModelKit.h"
#include "engine/base/SideBySide.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace content::models {

namespace {

constexpr float kRailFoot = -0.16f; // rail foot under the rail head; the sleepers' top

std::vector<glm::vec2> railProfile(float cx) {
    // Walked over the top from left to right: foot, web, head.
    return {{cx - 0.075f, kRailFoot},
            {cx - 0.03f, kRailFoot + 0.025f},
            {cx - 0.012f, -0.04f},
            {cx - 0.036f, -0.03f},
            {cx - 0.036f, 0.0f},
            {cx + 0.036f, 0.0f},
            {cx + 0.036f, -0.03f},
            {cx + 0.012f, -0.04f},
            {cx + 0.03f, kRailFoot + 0.025f},
            {cx + 0.075f, kRailFoot}};
}

const std::vector<glm::vec2> kBallast{
    {-2.7f, -0.98f}, {-1.55f, -0.25f}, {1.55f, -0.25f}, {2.7f, -0.98f}};

} // namespace

tl::GameObject* buildTrackModel(tl::Scene& s, const std::vector<glm::vec3>& centreLine,
                                const TrackLook& look) {
    tl::GameObject* root = s.createObject(look.name);
    const std::vector<glm::vec3> line = resample(centreLine, 10.0f);
    ModelLibrary& library = ModelLibrary::of(s);

    // Rails and ballast, stretch by stretch, overlapping by one point so they join; the
    // stretches' meshes are made side by side, then attached in their order along the line.
    std::vector<std::pair<std::size_t, std::size_t>> stretches; // first and last point
    std::size_t start = 0;
    // `end` begins one past `start`, so a stretch holds at least one segment and the loop moves on
    // even when `look.stretch` is tiny. A line of fewer than two points gives no stretches.
    while (start + 1 < line.size()) {
        std::size_t end = start + 1;
        float along = 0.0f;
        while (end + 1 < line.size() && along < look.stretch) {
            along += glm::length(line[end] - line[end - 1]);
            ++end;
        }
        stretches.emplace_back(start, end);
        start = end;
    }
    const glm::vec3 steel = rgb(112, 106, 100), ballast = rgb(128, 120, 108);
    // Calls for different stretches may overlap, so this only reads the shared line and look and
    // paints into a mesh of its own. Scene and library calls belong in the loop below.
    const auto stretchMesh = [&](std::size_t i) {
        const auto [first, last] = stretches[i];
        // `last` belongs to the stretch, but an iterator range leaves its end out, hence the + 1.
        const std::vector<glm::vec3> part(line.begin() + static_cast<std::ptrdiff_t>(first),
                                          line.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        MeshPainter paint;
        if (!look.railsOnly) {
            std::vector<glm::vec2> bed = kBallast;
            for (glm::vec2& p : bed)
                p.y -= look.bedDrop;
            paint.add(tl::MeshBuilder::extrude(bed, part), ballast);
        }
        for (float side : {-kRailOffset, kRailOffset})
            paint.add(tl::MeshBuilder::extrude(railProfile(side), part), steel);
        return paint.finish("TrackStretch");
    };
    for (std::shared_ptr<tl::Mesh>& mesh :
         tl::makeSideBySide<std::shared_ptr<tl::Mesh>>(stretches.size(), stretchMesh))
        attachMesh(s, root, "TrackStretch", std::move(mesh), library.painted());

    if (look.railsOnly) return root;
    // Sleepers: one shared mesh under every one of them.
    auto sleeper = library.mesh("Sleeper", [] {
        return tl::MeshBuilder::box({2.5f, 0.16f, 0.24f});
    });
    auto concrete = library.material(
        "Concrete", [] { return tl::Material::make(glm::vec4(rgb(150, 146, 138), 1.0f)); });
    // Distance into the current segment of its first sleeper, carried over each joint to keep the
    // spacing even. On a 10 m first segment sleepers stand at 0.325, 0.975 and so on to 9.425; the
    // next, 10.075, leaves a carry of 0.075.
    float carry = kSleeperSpacing / 2.0f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const glm::vec3 a = line[i], b = line[i + 1];
        const float len = glm::length(b - a);
        // A repeated point has no direction to divide out; the carry passes on unchanged.
        if (len <= 0.0f) continue;
        const glm::vec3 dir = (b - a) / len;
        // Heading only: on a gradient the sleepers climb with the line but each lies level.
        const glm::quat turn = glm::angleAxis(std::atan2(dir.x, dir.z), glm::vec3(0, 1, 0));
        float d = carry;
        for (; d < len; d += kSleeperSpacing) {
            tl::GameObject* o = attachMesh(s, root, "Sleeper", sleeper, concrete, false);
            o->transform().setPosition(a + dir * d +
                                       glm::vec3(0, kRailFoot - 0.08f - look.bedDrop, 0));
            o->transform().setRotation(turn);
        }
        carry = d - len;
    }
    return root;
}

} // namespace content::models
