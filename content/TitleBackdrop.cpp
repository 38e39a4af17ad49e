#include "content/TitleBackdrop.h"

#include <algorithm>
#include <optional>

#include "content/DataFile.h"
#include "content/GarageScene.h"
#include "content/RouteFile.h"
#include "content/RoutePath.h"
#include "content/TrainTable.h"
#include "content/models/ModelKit.h"
#include "content/models/StationModels.h"
#include "content/models/TrackModel.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace content {

namespace {

// The line runs along +x at the stage's rail height; the platform lies behind it as the camera
// sees it.
constexpr float kRailHeight = 0.25f;
constexpr double kLineLength = 200.0;
const glm::vec3 kLineStart{-100.0f, kRailHeight, 0.0f};
constexpr int kShownTrain = 5; // a modern train, as the garage shows it
const glm::vec3 kCameraAt{6.0f, 6.5f, -38.0f};
const glm::vec3 kLookAt{4.0f, 3.5f, 4.0f};

void buildGround(tl::Scene& s) {
    using namespace models;
    MeshPainter ground;
    ground.box({0, -0.3f, 10}, {260, 0.5f, 160}, rgb(34, 37, 43));
    attachMesh(s, nullptr, "Ground", ground.finish("Ground"), ModelLibrary::of(s).painted());
}

void buildStation(tl::Scene& s) {
    RouteDef route;
    StationDef station;
    station.name = "Tracklight";
    station.at = 130.0; // the platform reaches from about −36 to +42 along x
    station.platformLength = 60.0;
    route.stations.push_back(station);
    // Heading 90 runs along +x, so the platform, on the left of the direction of travel, is on
    // the side away from the camera.
    const RoutePath path =
        RoutePath::build(kLineStart, 90.0, {SegmentDef{kLineLength, 0.0, 0.0, 0.0}});
    models::buildTrackModel(s, path.points());
    models::buildStationModels(s, route, path);
}

void buildTrain(tl::Scene& s) {
    DataErrors errors;
    const std::optional<TrainTable> table = loadShippedTrainTable(errors);
    if (!table || table->trains.empty()) {
        s.engine().log().error("The start scene has no train to show:\n" + errors.text());
        return;
    }
    const int index = std::min(kShownTrain, static_cast<int>(table->trains.size())) - 1;
    tl::GameObject* train =
        buildShowcaseTrain(s, nullptr, table->trains[static_cast<std::size_t>(index)]);
    train->setActive(true);
}

} // namespace

void buildTitleBackdrop(tl::Scene& s) {
    buildGarageLook(s);
    buildGround(s);
    buildStation(s);
    buildTrain(s);
    tl::GameObject* camera = s.createObject("TitleCamera");
    camera->transform().setPosition(kCameraAt);
    camera->transform().lookAt(kLookAt);
    camera->addComponent<tl::Camera>([](tl::Camera& c) {
        c.fieldOfView = 42.0f;
        c.clearColor = {0.06f, 0.07f, 0.1f, 1.0f};
    });
}

} // namespace content
