#include "content/models/NoStopBoards.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "content/RouteFile.h"
#include "content/RoutePath.h"
#include "content/models/ModelKit.h"
#include "content/models/StationModels.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace content::models {

namespace {

constexpr float kPanelHeight = 2.9f; // panel centre above its foot (m)
constexpr float kPanelWidth = 2.4f;

// A post with a white-bordered red panel whose face looks back down the line, towards the
// train that comes.
tl::Mesh noStopBoardMesh() {
    MeshPainter p;
    p.cylinder({0, kPanelHeight / 2, 0.06f}, 0.07f, kPanelHeight, 1, rgb(40, 44, 52), 8);
    p.box({0, kPanelHeight, 0}, {kPanelWidth + 0.16f, 1.46f, 0.06f}, rgb(244, 244, 240));
    p.box({0, kPanelHeight, -0.02f}, {kPanelWidth, 1.3f, 0.06f}, rgb(188, 28, 30));
    return std::move(p.mesh());
}

// `right`: metres to the right of the line (negative: left).
void board(tl::Scene& s, tl::GameObject& station, const RoutePath& path, double at, float right,
           float height, const std::string& name) {
    ModelLibrary& library = ModelLibrary::of(s);
    tl::GameObject* o = attachMesh(s, &station, kNoStopBoard,
                                   library.mesh(kNoStopBoard, noStopBoardMesh), library.painted());
    const double d = std::clamp(at, 0.0, path.length());
    o->transform().setPosition(path.positionAt(d) + path.rightAt(d) * right +
                               glm::vec3(0, height, 0));
    o->transform().setRotation(
        glm::angleAxis(glm::radians(static_cast<float>(path.headingAt(d))), glm::vec3(0, 1, 0)));
    // Read by the driver coming along the line: the text's forward points along it.
    tl::GameObject* text = s.createObject("NoStopText", o);
    text->transform().setLocalPosition({0, kPanelHeight, -0.08f});
    text->addComponent<tl::TextMesh>([&](tl::TextMesh& t) {
        t.text = "NO STOP\n" + name;
        t.lineHeight = 0.5f;
        t.color = glm::vec4(1.0f);
    });
}

} // namespace

void buildNoStopBoards(tl::Scene& s, tl::GameObject& station, const RoutePath& path,
                       const StationDef& def) {
    const double platformStart = def.at - def.platformLength + 15.0;
    // The warning stands on the right, where the driver looks for signals and clear of the
    // platform; the second board stands on the platform itself.
    board(s, station, path, platformStart - kNoStopWarning, 3.6f, 0.0f, def.name);
    board(s, station, path, platformStart + 4.0, -(kPlatformEdge + 1.6f), kPlatformTop, def.name);
}

} // namespace content::models
