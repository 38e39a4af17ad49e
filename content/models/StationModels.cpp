#include "content/models/StationModels.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/RouteFile.h"
#include "content/RoutePath.h"
#include "content/models/ModelKit.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace content::models {

namespace {

constexpr float kBack = -(kPlatformEdge + kPlatformWidth); // x of the platform's back edge
constexpr float kCanopyHeight = 3.4f;                      // above the platform's top

glm::quat headingOf(const RoutePath& path, double d) {
    return glm::angleAxis(glm::radians(static_cast<float>(path.headingAt(d))), glm::vec3(0, 1, 0));
}

tl::Mesh buildingMesh(float length) {
    MeshPainter p;
    const float depth = 8.0f, height = 5.2f;
    const glm::vec3 brick = rgb(164, 92, 68), trim = rgb(232, 226, 210), glass = rgb(48, 58, 72);
    p.box({0, height / 2 - 1.0f, 0}, {depth, height + 2.0f, length}, brick);
    p.box({0, height + 0.15f, 0}, {depth + 0.6f, 0.3f, length + 0.6f}, trim);
    const std::vector<glm::vec2> hip{
        {-depth / 2 - 0.5f, 0.0f}, {0.0f, 2.6f}, {depth / 2 + 0.5f, 0.0f}};
    const std::vector<glm::vec3> along{{0, height + 0.3f, -length / 2 - 0.3f},
                                       {0, height + 0.3f, length / 2 + 0.3f}};
    tl::ExtrudeOptions closed;
    closed.closedProfile = true;
    closed.caps = true;
    p.add(tl::MeshBuilder::extrude(hip, along, closed), rgb(70, 74, 84));
    // Tall windows and double doors on the platform side (+x faces the track).
    for (float z = -length / 2 + 1.8f; z < length / 2 - 1.0f; z += 2.4f) {
        const bool door = std::abs(z) < 1.3f;
        p.box({depth / 2 + 0.03f, door ? 1.25f : 2.0f, z},
              {0.06f, door ? 2.5f : 1.8f, door ? 1.8f : 1.1f}, door ? rgb(86, 54, 36) : glass);
        p.box({depth / 2 + 0.05f, door ? 2.6f : 3.0f, z}, {0.06f, 0.18f, door ? 2.0f : 1.3f}, trim);
    }
    p.box({2.0f, height + 2.3f, length * 0.3f}, {0.7f, 1.6f, 0.7f}, brick);
    return std::move(p.mesh());
}

tl::Mesh canopyMesh(float length) {
    MeshPainter p;
    const glm::vec3 steel = rgb(46, 74, 64), roof = rgb(120, 124, 130);
    for (float z = -length / 2 + 2.0f; z <= length / 2 - 2.0f; z += 8.0f)
        p.cylinder({0, kCanopyHeight / 2, z}, 0.09f, kCanopyHeight, 1, steel, 8);
    p.box({0, kCanopyHeight + 0.05f, 0}, {3.6f, 0.1f, length}, roof);
    p.box({1.8f, kCanopyHeight - 0.15f, 0}, {0.08f, 0.4f, length}, steel);
    // Benches between the posts.
    for (float z = -length / 2 + 6.0f; z <= length / 2 - 6.0f; z += 16.0f) {
        p.box({-0.6f, 0.45f, z}, {0.45f, 0.06f, 1.8f}, rgb(130, 90, 56));
        p.box({-0.8f, 0.7f, z}, {0.06f, 0.45f, 1.8f}, rgb(130, 90, 56));
        p.box({-0.6f, 0.22f, z}, {0.4f, 0.44f, 0.08f}, steel);
    }
    return std::move(p.mesh());
}

// The name board: twice the size it once was, so the name reads from the cab well before
// the platform.
constexpr float kBoardScale = 2.0f;

tl::Mesh nameBoardMesh() {
    MeshPainter p;
    const glm::vec3 post = rgb(40, 44, 52);
    const float k = kBoardScale;
    p.cylinder({0, 1.3f * k, -1.5f * k}, 0.06f * k, 2.6f * k, 1, post, 8);
    p.cylinder({0, 1.3f * k, 1.5f * k}, 0.06f * k, 2.6f * k, 1, post, 8);
    p.box({0, 2.5f * k, 0}, {0.08f * k, 0.74f * k, 3.5f * k}, rgb(22, 52, 110));
    p.box({0, 2.5f * k, 0}, {0.12f * k, 0.6f * k, 3.34f * k}, rgb(240, 240, 236));
    return std::move(p.mesh());
}

// The stop board: a wide yellow panel with a black border high on two posts, facing the
// driver, where the locomotive's front must stand. Its face is lit (the colour holds at dusk,
// at night and in fog) and stands above the canopy roofs and clear of the train's outline, so
// the board shows from 300 m out and its letters read from about 150 m.
constexpr float kStopBoardHeight = 6.6f; // the panel's centre above the platform
constexpr float kStopBoardWidth = 6.4f;  // the black border's outside
constexpr float kStopBoardTall = 3.2f;   // the same, up and down
constexpr float kStopBoardBorder = 0.3f; // black round the yellow face
constexpr float kStopLetters = 2.2f;     // the letters' line height
constexpr float kStopBoardOffset = 4.8f; // its centre left of the centre line
tl::Mesh stopBoardMesh() {
    MeshPainter p;
    for (float x : {-kStopBoardWidth / 2 + 0.6f, kStopBoardWidth / 2 - 0.6f})
        p.cylinder({x, kStopBoardHeight / 2, 0.16f}, 0.14f, kStopBoardHeight, 1, rgb(40, 44, 52),
                   8);
    p.box({0, kStopBoardHeight, 0}, {kStopBoardWidth, kStopBoardTall, 0.12f}, rgb(20, 20, 22));
    return std::move(p.mesh());
}

tl::Mesh stopFaceMesh() {
    MeshPainter p;
    p.box({0, kStopBoardHeight, -0.05f},
          {kStopBoardWidth - 2 * kStopBoardBorder, kStopBoardTall - 2 * kStopBoardBorder, 0.06f},
          glm::vec3(1.0f));
    return std::move(p.mesh());
}

tl::Mesh lampMesh() {
    MeshPainter p;
    p.cylinder({0, 1.9f, 0}, 0.05f, 3.8f, 1, rgb(40, 44, 52), 6);
    p.box({0.25f, 3.8f, 0}, {0.6f, 0.08f, 0.1f}, rgb(40, 44, 52));
    p.box({0.5f, 3.68f, 0}, {0.3f, 0.16f, 0.3f}, rgb(250, 240, 200));
    return std::move(p.mesh());
}

// A name board facing the track, its text on both faces.
void nameBoard(tl::Scene& s, tl::GameObject* parent, const std::string& name, glm::vec3 at,
               glm::quat turn, ModelLibrary& library) {
    tl::GameObject* board = attachMesh(s, parent, "NameBoard",
                                       library.mesh("NameBoard", nameBoardMesh), library.painted());
    board->transform().setPosition(at);
    board->transform().setRotation(turn);
    for (float side : {1.0f, -1.0f}) {
        tl::GameObject* text = s.createObject("Name", board);
        text->transform().setLocalPosition({side * 0.07f * kBoardScale, 2.5f * kBoardScale, 0.0f});
        // Read from the side the board faces: the text's forward points away from the reader.
        text->transform().setLocalRotation(
            glm::angleAxis(glm::radians(side > 0 ? -90.0f : 90.0f), glm::vec3(0, 1, 0)));
        text->addComponent<tl::TextMesh>([&](tl::TextMesh& t) {
            t.text = name;
            t.lineHeight = 0.46f * kBoardScale;
            t.color = glm::vec4(rgb(22, 52, 110), 1.0f);
        });
    }
}

// Where the front stops: the stop board at the spot's far end and a painted band over the
// spot's length along the platform edge and down its face.
void stopMarks(tl::Scene& s, tl::GameObject* station, const RoutePath& path, double at,
               ModelLibrary& library) {
    const double from = at - kStopSpotHalfLength, to = at + kStopSpotHalfLength;
    const std::vector<glm::vec3> along{path.positionAt(from), path.positionAt(at),
                                       path.positionAt(to)};
    MeshPainter band;
    const std::vector<glm::vec2> top{{-kPlatformEdge - 2.2f, kPlatformTop + 0.02f},
                                     {-kPlatformEdge, kPlatformTop + 0.02f}};
    band.add(tl::MeshBuilder::extrude(top, along), rgb(255, 255, 255));
    const std::vector<glm::vec2> face{{-kPlatformEdge + 0.02f, kPlatformTop},
                                      {-kPlatformEdge + 0.02f, 0.0f}};
    band.add(tl::MeshBuilder::extrude(face, along), rgb(230, 40, 40));
    const std::vector<glm::vec2> stripe{{-kPlatformEdge - 1.4f, kPlatformTop + 0.03f},
                                        {-kPlatformEdge - 0.8f, kPlatformTop + 0.03f}};
    band.add(tl::MeshBuilder::extrude(stripe, along), rgb(230, 40, 40));
    attachMesh(s, station, "StopMarking", band.finish("StopMarking"), library.painted());

    tl::GameObject* board = attachMesh(s, station, kStopBoard,
                                       library.mesh("StopBoard", stopBoardMesh), library.painted());
    board->transform().setPosition(path.positionAt(to) - path.rightAt(to) * kStopBoardOffset +
                                   glm::vec3(0, kPlatformTop, 0));
    board->transform().setRotation(headingOf(path, to));
    const glm::vec3 yellow = rgb(255, 210, 0);
    attachMesh(s, board, "StopBoardFace", library.mesh("StopBoardFace", stopFaceMesh),
               library.material("StopBoardFace",
                                [&] {
                                    auto m = tl::Material::make(glm::vec4(yellow, 1.0f));
                                    m->unlit = true;
                                    m->emission = yellow;
                                    return m;
                                }),
               false);
    tl::GameObject* text = s.createObject("StopBoardText", board);
    // Clear of the yellow face (which ends 0.08 m out) on the driver's side, so the letters
    // never sink into it; read looking along the line.
    text->transform().setLocalPosition({0.0f, kStopBoardHeight, -0.14f});
    text->addComponent<tl::TextMesh>([](tl::TextMesh& t) {
        t.text = "STOP";
        t.lineHeight = kStopLetters;
        t.color = glm::vec4(rgb(12, 12, 14), 1.0f);
    });
}

} // namespace

tl::GameObject* buildStationModels(tl::Scene& s, const RouteDef& route, const RoutePath& path) {
    tl::GameObject* root = s.createObject("StationModels");
    ModelLibrary& library = ModelLibrary::of(s);
    for (const StationDef& st : route.stations) {
        tl::GameObject* station = s.createObject("Station " + st.name, root);
        const double from = std::max(0.0, st.at - st.platformLength - 6.0),
                     to = std::min(path.length(), st.at + 12.0);
        std::vector<glm::vec3> along;
        for (double d = from; d < to; d += 4.0)
            along.push_back(path.positionAt(d));
        along.push_back(path.positionAt(to));
        if (along.size() < 2) continue;

        // The platform: paving on top, a concrete face towards the track, a yellow line.
        MeshPainter platform;
        const std::vector<glm::vec2> slab{{kBack, -1.0f},
                                          {kBack, kPlatformTop},
                                          {-kPlatformEdge, kPlatformTop},
                                          {-kPlatformEdge, -1.0f}};
        platform.add(tl::MeshBuilder::extrude(slab, along), rgb(176, 170, 160));
        const std::vector<glm::vec2> edge{{-kPlatformEdge - 0.6f, kPlatformTop + 0.005f},
                                          {-kPlatformEdge - 0.45f, kPlatformTop + 0.005f}};
        platform.add(tl::MeshBuilder::extrude(edge, along), rgb(236, 200, 40));
        const std::vector<glm::vec2> lip{{-kPlatformEdge - 0.3f, kPlatformTop + 0.01f},
                                         {-kPlatformEdge, kPlatformTop + 0.01f}};
        platform.add(tl::MeshBuilder::extrude(lip, along), rgb(214, 210, 200));
        attachMesh(s, station, "Platform", platform.finish("Platform"), library.painted());

        // The building and its canopy stand at the platform's far end from the stop, which
        // keeps the stretch by the first coach open for the cameras that watch the passengers.
        const float length = static_cast<float>(to - from);
        const float canopyLength = std::min(40.0f, length * 0.45f);
        const double mid = from + canopyLength / 2.0 + 2.0;
        const glm::quat turn = headingOf(path, mid);
        const glm::vec3 left = -path.rightAt(mid);
        tl::GameObject* canopy =
            attachMesh(s, station, "Canopy",
                       library.mesh("Canopy" + std::to_string(static_cast<int>(canopyLength)),
                                    [&] { return canopyMesh(canopyLength); }),
                       library.painted());
        canopy->transform().setPosition(path.positionAt(mid) + left * 4.6f +
                                        glm::vec3(0, kPlatformTop, 0));
        canopy->transform().setRotation(turn);
        const double buildingAt = from + 10.0;
        tl::GameObject* building = attachMesh(
            s, station, "StationBuilding",
            library.mesh("StationBuilding", [] { return buildingMesh(16.0f); }), library.painted());
        building->transform().setPosition(path.positionAt(buildingAt) -
                                          path.rightAt(buildingAt) * (-kBack + 4.4f) +
                                          glm::vec3(0, kPlatformTop, 0));
        building->transform().setRotation(headingOf(path, buildingAt));

        for (double d = from + 6.0; d < to - 3.0; d += 18.0) {
            tl::GameObject* lamp =
                attachMesh(s, station, "Lamp", library.mesh("Lamp", lampMesh), library.painted());
            lamp->transform().setPosition(path.positionAt(d) + left * (kPlatformEdge + 1.4f) +
                                          glm::vec3(0, kPlatformTop, 0));
            lamp->transform().setRotation(headingOf(path, d) *
                                          glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        }
        if (!st.start && !st.wrong) stopMarks(s, station, path, st.at, library);
        for (double d : {from + 10.0, to - 8.0})
            nameBoard(s, station, st.name,
                      path.positionAt(d) + left * (-kBack - 1.2f) + glm::vec3(0, kPlatformTop, 0),
                      headingOf(path, d), library);
    }
    return root;
}

} // namespace content::models
