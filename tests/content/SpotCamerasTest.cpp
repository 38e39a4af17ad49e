// Trackside spot cameras: read from the route file, built into the level, and handing the
// picture over when the locomotive reaches a stretch and back when it leaves it.
#include <gtest/gtest.h>

#include <string>

#include "content/LevelBuilder.h"
#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "game/cameras/SpotCameraTrigger.h"
#include "game/level/CamManager.h"
#include "game/level/TrainController.h"

namespace {

std::string routeWithSpots(const std::string& spots) {
    return R"({"level": 1, "track": [{"straight": 1000}],
        "stations": [{"name": "A", "at": 10, "start": true}, {"name": "B", "at": 900}],
        "spotCameras": )" +
           spots + "}";
}

TEST(SpotCameraRoutes, ReadsStretchesAndNamesEachFault) {
    content::DataErrors errors;
    auto r = content::parseRoute(routeWithSpots(R"([{"from": 300, "to": 500, "side": "left"}])"),
                                 "t.json", errors);
    ASSERT_TRUE(r) << errors.text();
    ASSERT_EQ(r->spotCameras.size(), 1u);
    EXPECT_DOUBLE_EQ(r->spotCameras[0].at, 400.0);
    EXPECT_TRUE(r->spotCameras[0].leftSide);
    EXPECT_DOUBLE_EQ(r->spotCameras[0].offset, 14.0);

    struct Bad {
        const char* spots;
        const char* fault;
    };
    for (const Bad& b :
         {Bad{R"([{"from": 500, "to": 300}])", "/spotCameras/0/to"},
          Bad{R"([{"from": 300, "to": 1500}])", "/spotCameras/0/to"},
          Bad{R"([{"from": 100, "to": 200}, {"from": -5, "to": 20}])", "/spotCameras/1/from"},
          Bad{R"([{"from": 100, "to": 200, "offset": 1}])", "/spotCameras/0/offset"},
          Bad{R"([{"from": 100, "to": 200, "side": "up"}])", "/spotCameras/0/side"},
          Bad{R"({"from": 1})", "/spotCameras"}}) {
        content::DataErrors e;
        EXPECT_FALSE(content::parseRoute(routeWithSpots(b.spots), "t.json", e)) << b.spots;
        EXPECT_NE(e.text().find(b.fault), std::string::npos) << e.text();
    }
}

TEST(SpotCameraRoutes, TheLevelsSpotCameraTakesAndGivesBackThePicture) {
    tl::Engine engine;
    content::DataErrors errors;
    auto route = content::parseRoute(routeWithSpots(R"([{"from": 300, "to": 500, "at": 420}])"),
                                     "t.json", errors);
    auto trains = content::loadShippedTrainTable(errors);
    ASSERT_TRUE(route && trains) << errors.text();
    engine.scenes().addScene(
        "Level1", [&](tl::Scene& s) { content::buildLevelScene(s, *route, nullptr, *trains); });
    engine.scenes().loadSceneNow("Level1");
    for (int i = 0; i < 3; ++i)
        engine.step(1.0 / 60.0);

    game::TrainController& level = *game::TrainController::instance;
    tl::GameObject* spotCam = level.SpotCam.get();
    ASSERT_NE(spotCam, nullptr);
    EXPECT_FALSE(spotCam->activeSelf());
    tl::Collider* engineCollider = nullptr;
    for (tl::Collider* c : level.TrainOnTrack->getComponentsInChildren<tl::Collider>())
        if (c->gameObject().name() == "EngineCollider") engineCollider = c;
    ASSERT_NE(engineCollider, nullptr);

    std::vector<game::SpotCameraTrigger*> triggers =
        engine.findObjectsOfType<game::SpotCameraTrigger>();
    ASSERT_EQ(triggers.size(), 2u);
    game::SpotCameraTrigger* on = triggers[0]->enable ? triggers[0] : triggers[1];
    game::SpotCameraTrigger* off = triggers[0]->enable ? triggers[1] : triggers[0];

    level.CurCamView = game::CamView::DriveView;
    level.CManager->SetCam();
    on->onTriggerEnter(*engineCollider);
    EXPECT_TRUE(spotCam->activeSelf());
    EXPECT_EQ(spotCam->transform().position(), on->Spot->transform().position());
    for (const auto& view : level.CManager->AllCams)
        EXPECT_FALSE(view->activeSelf());
    engine.step(1.0 / 60.0);
    EXPECT_EQ(tl::Camera::current(engine), spotCam->getComponent<tl::Camera>());

    off->onTriggerEnter(*engineCollider);
    EXPECT_FALSE(spotCam->activeSelf());
    EXPECT_TRUE(
        level.CManager->AllCams[static_cast<std::size_t>(game::CamView::DriveView)]->activeSelf());
}

} // namespace
