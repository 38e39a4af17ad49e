/*
 * Builds box-and-sphere people in two forms: one mesh for figures that hold their pose, and a
 * torso with separate limbs for those that walk. Both forms draw through the same leg, arm and
 * torso helpers, so they share proportions and clothes. A variant number is wrapped into the
 * clothes table, and the wrapped index becomes part of the mesh's library key. The feet are
 * modelled at height zero, and the body object is then raised by the lift.
 */
#include "content/models/FigureModel.h"

#include <cstdlib>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/ModelKit.h"
#include "content/models/TrafficMotion.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace content::models {

namespace {

struct Clothes {
    glm::vec3 top, legs, skin, hair;
};

const Clothes kClothes[] = {
    {rgb(180, 40, 40), rgb(40, 44, 60), rgb(232, 190, 160), rgb(60, 40, 28)},
    {rgb(40, 90, 170), rgb(70, 60, 50), rgb(200, 150, 110), rgb(20, 18, 16)},
    {rgb(230, 200, 60), rgb(40, 40, 44), rgb(140, 96, 70), rgb(24, 20, 18)},
    {rgb(60, 130, 80), rgb(110, 96, 80), rgb(236, 200, 176), rgb(180, 140, 80)},
    {rgb(220, 220, 214), rgb(30, 36, 70), rgb(180, 130, 96), rgb(90, 60, 40)},
    {rgb(130, 60, 140), rgb(50, 50, 54), rgb(226, 182, 150), rgb(140, 50, 30)},
};

constexpr float kHipSpread = 0.1f;       // each leg's centre from the middle
constexpr float kShoulderSpread = 0.29f; // each arm's centre from the middle
constexpr float kShoulderHeight = 1.42f;
// Must not exceed the number of clothes sets, as a walker's index is used on the same table.
constexpr int kWalkingVariants = 3;

// A leg hanging from its hip at the origin, and an arm from its shoulder.
void leg(MeshPainter& p, const Clothes& c, glm::vec3 hip) {
    // The leg reaches 0.86 below the hip, the same as kFigureHipHeight, so the soles land at
    // height zero; change the two together.
    p.box(hip + glm::vec3(0, -0.43f, 0.0f), {0.15f, 0.86f, 0.18f}, c.legs);
    // The shoe spans 0.78 to 0.86 below the hip, level with the leg's end, and sticks out 0.08
    // towards +z only.
    p.box(hip + glm::vec3(0, -0.82f, 0.04f), {0.15f, 0.08f, 0.26f}, rgb(30, 26, 24));
}
void arm(MeshPainter& p, const Clothes& c, glm::vec3 shoulder) {
    p.box(shoulder + glm::vec3(0, -0.3f, 0.0f), {0.11f, 0.6f, 0.13f}, c.top);
    // The hand starts 0.59 below the shoulder, 0.01 inside the sleeve, so no gap shows.
    p.box(shoulder + glm::vec3(0, -0.64f, 0.0f), {0.09f, 0.1f, 0.1f}, c.skin);
}
void torso(MeshPainter& p, const Clothes& c) {
    p.add(loft({{-0.12f, 0.44f, 0.62f, 0.84f, 0.5f}, {0.12f, 0.44f, 0.62f, 0.84f, 0.5f}}, 12),
          c.top);
    p.cylinder({0, 1.5f, 0}, 0.06f, 0.1f, 1, c.skin, 8);
    p.add(tl::MeshBuilder::sphere(0.12f, 10, 8), c.skin,
          glm::translate(glm::mat4(1.0f), {0, 1.63f, 0.0f}));
    // Flattened before it is moved, so its centre stays at 1.68; its top at about 1.77 clears the
    // head's 1.75.
    p.add(tl::MeshBuilder::sphere(0.125f, 10, 8), c.hair,
          glm::scale(glm::translate(glm::mat4(1.0f), {0, 1.68f, -0.02f}), {1.0f, 0.7f, 1.0f}));
}

tl::Mesh figureMesh(const Clothes& c) {
    MeshPainter p;
    for (float side : {-1.0f, 1.0f}) {
        leg(p, c, {side * kHipSpread, kFigureHipHeight, 0.0f});
        arm(p, c, {side * kShoulderSpread, kShoulderHeight, 0.0f});
    }
    torso(p, c);
    return std::move(p.mesh());
}

int variantIndex(int variant) {
    const int n = static_cast<int>(std::size(kClothes));
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 5 of 6.
    return ((variant % n) + n) % n;
}

} // namespace

tl::GameObject* addFigureModel(tl::Scene& s, tl::GameObject& figure, int variant, float lift) {
    const int v = variantIndex(variant);
    ModelLibrary& library = ModelLibrary::of(s);
    // The key holds the wrapped index, so variants 1 and 7 name the same mesh.
    auto mesh = library.mesh("Figure" + std::to_string(v), [&] { return figureMesh(kClothes[v]); });
    tl::GameObject* body = attachMesh(s, &figure, "Body", mesh, library.painted());
    body->transform().setLocalPosition({0.0f, lift, 0.0f});
    return body;
}

tl::GameObject* addWalkingFigureModel(tl::Scene& s, tl::GameObject& figure, int variant,
                                      float lift) {
    // Walkers wear three of the sets: each set takes three draws (torso, legs, arms).
    const int v = variantIndex(variant) % kWalkingVariants;
    const Clothes& c = kClothes[v];
    const std::string n = std::to_string(v);
    ModelLibrary& library = ModelLibrary::of(s);
    auto material = library.painted();
    auto part = [&](const std::string& key, const std::function<void(MeshPainter&)>& make) {
        return library.mesh(key + n, [&] {
            MeshPainter p;
            make(p);
            return std::move(p.mesh());
        });
    };
    auto torsoMesh = part("FigureTorso", [&](MeshPainter& p) { torso(p, c); });
    // Built with the hip at the origin, so turning the child object swings the leg about its hip;
    // one mesh serves both sides.
    auto legMesh = part("FigureLeg", [&](MeshPainter& p) { leg(p, c, glm::vec3(0.0f)); });
    auto armMesh = part("FigureArm", [&](MeshPainter& p) { arm(p, c, glm::vec3(0.0f)); });
    tl::GameObject* body = attachMesh(s, &figure, "Body", torsoMesh, material);
    body->transform().setLocalPosition({0.0f, lift, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        const char* end = side < 0.0f ? "L" : "R";
        attachMesh(s, body, std::string("Leg") + end, legMesh, material)
            ->transform()
            .setLocalPosition({side * kHipSpread, kFigureHipHeight, 0.0f});
        attachMesh(s, body, std::string("Arm") + end, armMesh, material)
            ->transform()
            .setLocalPosition({side * kShoulderSpread, kShoulderHeight, 0.0f});
    }
    figure.addComponent<WalkCycle>([&](WalkCycle& w) { w.lift = lift; });
    return body;
}

} // namespace content::models
