#include "content/models/TrafficModels.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/TrainTable.h"
#include "content/models/ModelKit.h"
#include "content/models/TrafficMotion.h"
#include "content/models/TrainModels.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace content::models {

namespace {

// --- AI trains -------------------------------------------------------------------------------

struct AiLivery {
    glm::vec3 body, stripe, roof;
};

// Colours no player train wears, so an AI train never passes for the player's own.
const AiLivery kAiLiveries[] = {
    {rgb(112, 26, 40), rgb(232, 196, 80), rgb(70, 70, 74)},  // maroon and gold
    {rgb(240, 196, 28), rgb(30, 40, 96), rgb(80, 82, 86)},   // regional yellow
    {rgb(96, 46, 128), rgb(220, 220, 226), rgb(60, 60, 66)}, // purple and silver
    {rgb(78, 82, 88), rgb(140, 200, 40), rgb(46, 48, 52)},   // freight grey and lime
    {rgb(92, 156, 216), rgb(20, 24, 44), rgb(64, 70, 80)},   // sky blue and navy
    {rgb(150, 84, 40), rgb(240, 232, 210), rgb(60, 50, 44)}, // rust and cream
};

// AI looks take numbers past the player's, a multiple of three on, so that their meshes are
// their own while a style's shape (chosen by the number) stays that of the train it copies.
constexpr int kAiNumberStep = 90;

// --- road cars -------------------------------------------------------------------------------

const glm::vec3 kCarColours[kRoadCarColours] = {
    rgb(190, 28, 30), rgb(32, 72, 164),  rgb(236, 236, 230), rgb(168, 172, 178),
    rgb(30, 96, 56),  rgb(232, 178, 30), rgb(34, 34, 38),
};
const glm::vec3 kCarGlass = rgb(40, 52, 64);
const glm::vec3 kCarTrim = rgb(36, 36, 38);
const glm::vec3 kHeadlamp = rgb(250, 246, 220);
const glm::vec3 kTailLamp = rgb(200, 20, 16);

struct CarSize {
    float length, width, wheelRadius;
    float axles[3]; // z of each axle; the third 0 for two axles
};

CarSize sizeOf(RoadCarShape shape) {
    switch (shape) {
    case RoadCarShape::Hatchback:
        return {3.9f, 1.72f, 0.31f, {1.25f, -1.25f, 0.0f}};
    case RoadCarShape::Saloon:
        return {4.6f, 1.8f, 0.32f, {1.45f, -1.45f, 0.0f}};
    case RoadCarShape::Van:
        return {4.9f, 1.95f, 0.34f, {1.6f, -1.6f, 0.0f}};
    case RoadCarShape::Lorry:
        break;
    }
    return {7.5f, 2.4f, 0.5f, {2.8f, -1.9f, -3.05f}};
}

// Bumpers and lamps at both ends of a car `length` long and `width` wide.
void carEnds(MeshPainter& p, float length, float width, float lampHeight) {
    const float end = length / 2.0f;
    for (float e : {-1.0f, 1.0f})
        p.box({0, 0.4f, e * (end + 0.02f)}, {width - 0.02f, 0.2f, 0.12f}, kCarTrim);
    for (float x : {-1.0f, 1.0f}) {
        p.box({x * (width / 2.0f - 0.28f), lampHeight, end - 0.02f}, {0.32f, 0.13f, 0.08f},
              kHeadlamp);
        p.box({x * (width / 2.0f - 0.22f), lampHeight + 0.08f, -end + 0.02f}, {0.22f, 0.16f, 0.08f},
              kTailLamp);
    }
}

// A car's lower body and its glasshouse: `cabin` gives the glass's sections, a roof sits on it.
void passengerCar(MeshPainter& p, glm::vec3 paint, float length, float width,
                  const std::vector<LoftSection>& cabin, glm::vec3 roofCentre, glm::vec3 roofSize) {
    const float end = length / 2.0f;
    p.add(loft({{-end, width - 0.08f, 0.56f, 0.32f, 0.4f},
                {-end + 0.2f, width, 0.64f, 0.28f, 0.3f},
                {end - 0.4f, width, 0.6f, 0.28f, 0.3f},
                {end, width - 0.12f, 0.44f, 0.3f, 0.5f}},
               20),
          paint);
    p.add(loft(cabin, 16), kCarGlass);
    p.box(roofCentre, roofSize, paint);
    carEnds(p, length, width, 0.72f);
}

tl::Mesh carBody(RoadCarShape shape, glm::vec3 paint) {
    MeshPainter p;
    const CarSize size = sizeOf(shape);
    switch (shape) {
    case RoadCarShape::Hatchback:
        passengerCar(p, paint, size.length, size.width,
                     {{-1.86f, 1.5f, 0.48f, 0.88f, 0.3f},
                      {-1.6f, 1.56f, 0.56f, 0.88f, 0.3f},
                      {0.3f, 1.56f, 0.54f, 0.88f, 0.3f},
                      {1.05f, 1.5f, 0.06f, 0.88f, 0.3f}},
                     {0, 1.44f, -0.62f}, {1.46f, 0.06f, 1.95f});
        break;
    case RoadCarShape::Saloon:
        passengerCar(p, paint, size.length, size.width,
                     {{-1.4f, 1.5f, 0.06f, 0.88f, 0.3f},
                      {-0.85f, 1.58f, 0.5f, 0.88f, 0.3f},
                      {0.5f, 1.58f, 0.5f, 0.88f, 0.3f},
                      {1.3f, 1.52f, 0.06f, 0.88f, 0.3f}},
                     {0, 1.39f, -0.17f}, {1.5f, 0.06f, 1.3f});
        break;
    case RoadCarShape::Van: {
        // A tall box behind a short bonnet.
        p.box({0, 1.3f, -0.55f}, {size.width, 1.9f, 3.8f}, paint);
        p.add(loft({{1.3f, size.width, 0.75f, 0.32f, 0.3f},
                    {2.45f, size.width - 0.1f, 0.55f, 0.32f, 0.45f}},
                   20),
              paint);
        p.box({0, 1.72f, 1.36f}, {size.width - 0.16f, 0.78f, 0.04f}, kCarGlass);
        for (float x : {-1.0f, 1.0f})
            p.box({x * (size.width / 2.0f + 0.01f), 1.72f, 0.85f}, {0.03f, 0.7f, 0.8f}, kCarGlass);
        p.box({0, 0.9f, -0.55f}, {size.width + 0.02f, 0.1f, 3.8f}, kCarTrim);
        carEnds(p, size.length, size.width, 0.75f);
        break;
    }
    case RoadCarShape::Lorry: {
        // A cab in the colour, a white box body with a band of it, on a dark chassis.
        p.box({0, 0.78f, 0}, {2.1f, 0.3f, size.length - 0.2f}, kCarTrim);
        p.box({0, 1.85f, 2.95f}, {size.width, 2.3f, 1.6f}, paint);
        p.box({0, 2.45f, 3.76f}, {size.width - 0.2f, 0.9f, 0.04f}, kCarGlass);
        for (float x : {-1.0f, 1.0f})
            p.box({x * (size.width / 2.0f + 0.01f), 2.45f, 3.1f}, {0.03f, 0.8f, 0.9f}, kCarGlass);
        p.box({0, 2.35f, -0.85f}, {2.46f, 2.7f, 5.8f}, rgb(226, 226, 220));
        for (float x : {-1.0f, 1.0f})
            p.box({x * 1.24f, 1.55f, -0.85f}, {0.02f, 0.35f, 5.8f}, paint);
        carEnds(p, size.length, size.width, 0.9f);
        break;
    }
    }
    return std::move(p.mesh());
}

// One wheel of radius 1, the axle along x: a tyre, and on both faces a hub with spokes that
// show it turning.
tl::Mesh wheelMesh() {
    MeshPainter p;
    p.cylinder({0, 0, 0}, 1.0f, 0.7f, 0, rgb(28, 28, 30), 16);
    for (float x : {-0.36f, 0.36f}) {
        p.cylinder({x, 0, 0}, 0.6f, 0.02f, 0, rgb(150, 152, 156), 14);
        for (int k = 0; k < 3; ++k) {
            glm::mat4 t = glm::translate(glm::mat4(1.0f), {x * 1.05f, 0, 0});
            t = glm::rotate(t, glm::pi<float>() * static_cast<float>(k) / 3.0f, glm::vec3(1, 0, 0));
            p.add(tl::MeshBuilder::box({0.02f, 1.1f, 0.16f}), rgb(60, 62, 66), t);
        }
    }
    return std::move(p.mesh());
}

// --- barricades ------------------------------------------------------------------------------

constexpr float kBarrierHalf = 1.85f; // the posts' distance from the middle
const glm::vec3 kBarrierRed = rgb(214, 26, 22);
const glm::vec3 kBarrierWhite = rgb(244, 244, 240);

tl::Mesh barricadeMesh() {
    MeshPainter p;
    const glm::vec3 post = rgb(54, 56, 60);
    for (float x : {-kBarrierHalf, kBarrierHalf}) {
        p.box({x, 0.85f, 0}, {0.14f, 2.2f, 0.14f}, post); // from the ballast up
        p.box({x, -0.22f, 0}, {0.5f, 0.08f, 0.7f}, post); // foot
        p.box({x, 2.0f, 0}, {0.3f, 0.14f, 0.3f}, post);   // lamp bracket
    }
    // Two boards across the track, striped red and white.
    const int stripes = 8;
    const float width = 2.0f * kBarrierHalf + 0.3f, piece = width / stripes;
    for (float y : {0.75f, 1.45f})
        for (int i = 0; i < stripes; ++i)
            p.box({-width / 2.0f + piece * (static_cast<float>(i) + 0.5f), y, 0.1f},
                  {piece, 0.5f, 0.08f}, (i + (y > 1.0f ? 1 : 0)) % 2 ? kBarrierWhite : kBarrierRed);
    return std::move(p.mesh());
}

} // namespace

TrainDef aiTrainLook(const TrainTable& trains, int level, int index) {
    TrainDef look;
    const int n = static_cast<int>(trains.trains.size());
    if (n > 0)
        look = trains.trains[static_cast<std::size_t>(((level * 4 + index * 5) % n + n) % n)];
    const int liveries = static_cast<int>(std::size(kAiLiveries));
    const int which = ((level + index * 2) % liveries + liveries) % liveries;
    const AiLivery& l = kAiLiveries[which];
    look.bodyColour = l.body;
    look.stripeColour = l.stripe;
    look.roofColour = l.roof;
    look.number += kAiNumberStep * (which + 1);
    return look;
}

void addAiTrainModels(tl::Scene& s, const TrainDef& look, const std::vector<tl::GameObject*>& cars,
                      const std::vector<float>& lengths) {
    for (std::size_t i = 0; i < cars.size() && i < lengths.size(); ++i) {
        if (i == 0)
            addLocomotiveModel(s, *cars[i], look, lengths[i]);
        else
            addCoachModel(s, *cars[i], look, lengths[i], lengths[i] * 0.28f);
    }
}

tl::GameObject* addRoadCarModel(tl::Scene& s, tl::GameObject& car, RoadCarShape shape, int colour) {
    ModelLibrary& library = ModelLibrary::of(s);
    const int c = ((colour % kRoadCarColours) + kRoadCarColours) % kRoadCarColours;
    const auto shapeIndex = static_cast<int>(shape);
    auto body = library.mesh("RoadCar" + std::to_string(shapeIndex) + "_" + std::to_string(c),
                             [&] { return carBody(shape, kCarColours[c]); });
    tl::GameObject* model = attachMesh(s, &car, "CarBody", body, library.painted());
    const CarSize size = sizeOf(shape);
    auto wheel = library.mesh("RoadWheel", [] { return wheelMesh(); });
    for (float z : size.axles) {
        if (z == 0.0f) continue;
        for (float x : {-1.0f, 1.0f}) {
            tl::GameObject* w = attachMesh(s, &car, "Wheel", wheel, library.painted());
            w->transform().setLocalPosition({x * (size.width / 2.0f - 0.12f), size.wheelRadius, z});
            w->transform().setLocalScale(glm::vec3(size.wheelRadius));
        }
    }
    car.addComponent<WheelTurn>([&](WheelTurn& t) { t.radius = size.wheelRadius; });
    return model;
}

tl::GameObject* addBarricadeModel(tl::Scene& s, tl::GameObject& barricade) {
    ModelLibrary& library = ModelLibrary::of(s);
    auto mesh = library.mesh("Barricade", [] { return barricadeMesh(); });
    tl::GameObject* model = attachMesh(s, &barricade, "BarricadeModel", mesh, library.painted());
    // The lamps light themselves, so the barrier reads at dusk and from afar.
    auto lamp = library.mesh("BarricadeLamp", [] { return tl::MeshBuilder::sphere(0.21f, 12, 8); });
    auto glow = library.material("BarricadeLamp", [] {
        auto m = tl::Material::make(glm::vec4(rgb(255, 120, 30), 1.0f));
        m->unlit = true;
        return m;
    });
    for (float x : {-kBarrierHalf, kBarrierHalf})
        attachMesh(s, model, "BarricadeLamp", lamp, glow, false)
            ->transform()
            .setLocalPosition({x, 2.26f, 0});
    return model;
}

} // namespace content::models
