// Trackside spot cameras: read from the route file, built into the level, and handing the
// picture over when the locomotive reaches a stretch and back when it leaves it.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "content/LevelBuilder.h"
#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/RoutePath.h"
#include "content/TrainTable.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/cameras/SpotCameraTrigger.h"
#include "game/core/PrefKeys.h"
#include "game/driving/TrainSelfControll.h"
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

// Level1's crossing shot as a player sees it on a phone's screen: from where the spot camera
// takes the picture until the locomotive is over the road, the crossing and the locomotive both
// show inside the picture and clear of the read-outs and controls drawn over it.
TEST(SpotCameraRoutes, LevelOnesCrossingShotShowsTheCrossingAndTheTrainClearOfTheHud) {
    content::DataErrors errors;
    auto route = content::loadShippedRoute("Level1", errors);
    auto trains = content::loadShippedTrainTable(errors);
    auto table = content::loadShippedLevelTable(errors);
    ASSERT_TRUE(route && trains && table) << errors.text();
    ASSERT_FALSE(route->spotCameras.empty());
    const content::SpotCameraDef& shot = route->spotCameras[0];
    // What stays on screen while the spot camera has the picture.
    const char* hud[] = {"SpeedBoard",  "AheadBoard",  "ScoreBoard", "GhostBoard",  "SpeedDial",
                         "AccelSlider", "BrakeButton", "HornButton", "PauseButton", "CamButton"};
    for (const glm::ivec2 screen : {glm::ivec2(1280, 800), glm::ivec2(1024, 768),
                                    glm::ivec2(1920, 1080), glm::ivec2(2520, 1080)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        testing_support::World w;
        w.engine.prefs().setString(game::keys::IsgameStarted, "true");
        w.engine.system<tl::Input>().setScreenSize(screen.x, screen.y);
        w.engine.scenes().addScene(
            "Level1", [&](tl::Scene& s) { content::buildLevelScene(s, *route, &*table, *trains); });
        w.engine.scenes().loadSceneNow("Level1");
        w.frames(2);
        game::TrainController& level = *game::TrainController::instance;
        level.ShowUI();
        level.UIControlles->setActive(true);
        level.CamButton->setActive(true);
        w.frames(1);
        std::vector<std::pair<std::string, tl::Rect>> covered;
        for (const char* name : hud)
            if (tl::GameObject* o = w.engine.find(name); o && o->activeInHierarchy())
                covered.emplace_back(name, o->getComponent<tl::RectTransform>()->screenRect());
        ASSERT_GE(covered.size(), 8u);

        const tl::GameObject* crossing = w.engine.find("LevelCrossing1");
        ASSERT_NE(crossing, nullptr);
        tl::RailTrain* rails = level.TrainOnTrack->getComponent<tl::RailTrain>();
        ASSERT_TRUE(rails && rails->isOnRails());
        tl::RailPiece& line = *rails->piece();
        tl::GameObject* cam = level.SpotCam.get();
        cam->transform().setPosition(w.engine.find("SpotCamPlace1")->transform().position());
        cam->setActive(true);
        const tl::Camera& camera = *cam->getComponent<tl::Camera>();
        const glm::vec3 crossingAt = crossing->transform().position();
        const content::RoutePath path =
            content::RoutePath::build(route->origin, route->heading, route->track);
        const double crossingMetres = route->features.crossings[0].at;
        for (double front = shot.from; front <= crossingMetres + 5.0; front += 10.0) {
            SCOPED_TRACE("the locomotive's front at " + std::to_string(static_cast<int>(front)) +
                         " m");
            const float onPiece = line.nearestTo(path.positionAt(front)).distance;
            ASSERT_TRUE(rails->place(line, onPiece, 1));
            w.frames(1);
            const glm::vec3 loco = level.Scon->engineRb->transform().position();
            const struct {
                const char* what;
                glm::vec3 at;
            } seen[] = {{"the crossing", crossingAt + glm::vec3(0, 1, 0)},
                        {"the locomotive", loco}};
            for (const auto& thing : seen) {
                const std::optional<glm::vec2> p =
                    tl::worldToScreen(camera, thing.at, glm::vec2(screen));
                ASSERT_TRUE(p) << thing.what << " lies behind the camera";
                EXPECT_TRUE(p->x > 0.05f * screen.x && p->x < 0.95f * screen.x &&
                            p->y > 0.05f * screen.y && p->y < 0.95f * screen.y)
                    << thing.what << " at " << p->x << ", " << p->y << " is off the picture";
                for (const auto& [name, rect] : covered)
                    EXPECT_FALSE(rect.contains(*p))
                        << thing.what << " at " << p->x << ", " << p->y << " lies under " << name;
            }
        }
    }
}

} // namespace
