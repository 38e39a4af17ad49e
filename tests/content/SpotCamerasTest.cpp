// Trackside spot cameras: read from the route file, built into the level, and handing the
// picture over when the locomotive reaches a stretch and back when it leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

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
#include "tools/ContentCheck.h"

namespace {

// Checks spot cameras from three sides: what the parser reads and where it places each fault, the
// pair of triggers that takes and returns the picture, and the framing of the shipped shots. This
// helper puts a `spotCameras` JSON value into a valid 1000 m route with two stations, so the
// hand-written cases differ in that section alone. The framing test instead loads shipped routes,
// one test instance per level that has spot cameras, and moves the level's camera and train from
// place to place itself rather than driving the line.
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
    // The entry gives no `at`, so the shot is aimed at the middle of its stretch: (300 + 500) / 2
    // = 400.
    EXPECT_DOUBLE_EQ(r->spotCameras[0].at, 400.0);
    EXPECT_TRUE(r->spotCameras[0].leftSide);
    // No `offset` is written either, so 14 is the default.
    EXPECT_DOUBLE_EQ(r->spotCameras[0].offset, 14.0);

    // `spots` is raw JSON for the section. `fault` is only the place named in the error text, so
    // the wording of a message can change without breaking a case.
    struct Bad {
        const char* spots;
        const char* fault;
    };
    // The line is 1000 m long, so a `to` of 1500 runs off it. The third case has a good first
    // entry, which shows that the index in the place counts from 0 and points at the bad entry. A
    // section that isn't an array is reported at the section itself, with no index.
    for (const Bad& b :
         {Bad{R"([{"from": 500, "to": 300}])", "/spotCameras/0/to"},
          Bad{R"([{"from": 300, "to": 1500}])", "/spotCameras/0/to"},
          Bad{R"([{"from": 100, "to": 200}, {"from": -5, "to": 20}])", "/spotCameras/1/from"},
          Bad{R"([{"from": 100, "to": 200, "offset": 1}])", "/spotCameras/0/offset"},
          Bad{R"([{"from": 100, "to": 200, "side": "up"}])", "/spotCameras/0/side"},
          Bad{R"({"from": 1})", "/spotCameras"}}) {
        // A new list for each case keeps a fault found earlier from satisfying the search below.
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
    // The builder holds `route` and `trains` by reference, so both must outlive the scene load
    // that calls it.
    engine.scenes().addScene(
        "Level1", [&](tl::Scene& s) { content::buildLevelScene(s, *route, nullptr, *trains); });
    engine.scenes().loadSceneNow("Level1");
    for (int i = 0; i < 3; ++i)
        engine.step(1.0 / 60.0);

    game::TrainController& level = *game::TrainController::instance;
    tl::GameObject* spotCam = level.SpotCam.get();
    ASSERT_NE(spotCam, nullptr);
    EXPECT_FALSE(spotCam->activeSelf());
    // The trigger handlers are called by hand further down, and they need the collider that stands
    // for the locomotive, picked by name from those under the train.
    tl::Collider* engineCollider = nullptr;
    for (tl::Collider* c : level.TrainOnTrack->getComponentsInChildren<tl::Collider>())
        if (c->gameObject().name() == "EngineCollider") engineCollider = c;
    ASSERT_NE(engineCollider, nullptr);

    std::vector<game::SpotCameraTrigger*> triggers =
        engine.findObjectsOfType<game::SpotCameraTrigger>();
    // One entry in the route builds two triggers: the one with `enable` set takes the picture, the
    // other gives it back. They are told apart by that flag, so the order in which the engine
    // lists them doesn't matter.
    ASSERT_EQ(triggers.size(), 2u);
    game::SpotCameraTrigger* on = triggers[0]->enable ? triggers[0] : triggers[1];
    game::SpotCameraTrigger* off = triggers[0]->enable ? triggers[1] : triggers[0];

    // The player's view is fixed before the switch, so the last check knows which entry of
    // `AllCams` has to come back on.
    level.CurCamView = game::CamView::DriveView;
    level.CManager->SetCam();
    // Calling the handler directly tests the handover alone, without having to drive the train 300
    // m to the stretch.
    on->onTriggerEnter(*engineCollider);
    EXPECT_TRUE(spotCam->activeSelf());
    // The camera object has to move to the place the trigger refers to, not merely switch on.
    EXPECT_EQ(spotCam->transform().position(), on->Spot->transform().position());
    for (const auto& view : level.CManager->AllCams)
        EXPECT_FALSE(view->activeSelf());
    engine.step(1.0 / 60.0);
    EXPECT_EQ(tl::Camera::current(engine), spotCam->getComponent<tl::Camera>());

    off->onTriggerEnter(*engineCollider);
    // Giving back takes both halves: the spot camera goes dark and the view chosen in `CurCamView`
    // is active again.
    EXPECT_FALSE(spotCam->activeSelf());
    EXPECT_TRUE(
        level.CManager->AllCams[static_cast<std::size_t>(game::CamView::DriveView)]->activeSelf());
}

// The levels whose routes stand spot cameras beside the line.
std::vector<int> levelsWithSpotCameras() {
    std::vector<int> levels;
    // Both ends count, so level 0 and level `kMapLevels` are looked at too. gtest calls this while
    // it registers the tests, before any test body runs, so a level joins the list only if its
    // route loads and holds at least one spot camera.
    for (int level = 0; level <= tools::kMapLevels; ++level) {
        content::DataErrors errors;
        const auto route = content::loadShippedRoute("Level" + std::to_string(level), errors);
        if (route && !route->spotCameras.empty()) levels.push_back(level);
    }
    return levels;
}

// The parameter is the level's number. The fixture shares no set-up, because the test builds a new
// world for each screen size.
class SpotCameraShot : public ::testing::TestWithParam<int> {};

// Every spot camera's shot as a player sees it on a phone's screen: from where the camera takes
// the picture until the locomotive is over the road, the crossing the shot is aimed at shows
// inside the picture and clear of the read-outs and controls drawn over it, and so does the
// locomotive until the camera gives the picture back.
TEST_P(SpotCameraShot, ShowsItsCrossingAndTheTrainClearOfTheHud) {
    const std::string scene = "Level" + std::to_string(GetParam());
    content::DataErrors errors;
    auto route = content::loadShippedRoute(scene, errors);
    auto trains = content::loadShippedTrainTable(errors);
    auto table = content::loadShippedLevelTable(errors);
    ASSERT_TRUE(route && trains && table) << errors.text();
    // Turns metres along the route into world positions, which is how the train is later put at a
    // given distance whichever rail piece lies there.
    const content::RoutePath path =
        content::RoutePath::build(route->origin, route->heading, route->track);
    // What stays on screen while the spot camera has the picture.
    const char* hud[] = {"SpeedBoard",  "AheadBoard",  "ScoreBoard", "GhostBoard",  "SpeedDial",
                         "AccelSlider", "BrakeButton", "HornButton", "PauseButton", "CamButton"};
    // The shapes run from 4:3 (1024x768) to 21:9 (2520x1080, about 2.33). A shot that fits one of
    // them can lose its subject at the edge or under a control on another.
    for (const glm::ivec2 screen : {glm::ivec2(1280, 800), glm::ivec2(1024, 768),
                                    glm::ivec2(1920, 1080), glm::ivec2(2520, 1080)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        testing_support::World w;
        w.engine.prefs().setString(game::keys::IsgameStarted, "true");
        // The screen size is set before the scene is built, so the rectangles read below belong to
        // this screen.
        w.engine.system<tl::Input>().setScreenSize(screen.x, screen.y);
        w.engine.scenes().addScene(
            scene, [&](tl::Scene& s) { content::buildLevelScene(s, *route, &*table, *trains); });
        w.engine.scenes().loadSceneNow(scene);
        w.frames(2);
        game::TrainController& level = *game::TrainController::instance;
        // Only read-outs and controls active in the hierarchy are collected below, so the UI, the
        // controls and the camera button are switched on first, and a frame runs before their
        // rectangles are read.
        level.ShowUI();
        level.UIControlles->setActive(true);
        level.CamButton->setActive(true);
        w.frames(1);
        std::vector<std::pair<std::string, tl::Rect>> covered;
        for (const char* name : hud)
            if (tl::GameObject* o = w.engine.find(name); o && o->activeInHierarchy())
                covered.emplace_back(name, o->getComponent<tl::RectTransform>()->screenRect());
        // Ten names are listed and at least eight must be found. Without this, renamed or hidden
        // widgets would leave the overlap check with nothing to compare, and it would pass.
        ASSERT_GE(covered.size(), 8u);

        tl::RailTrain* rails = level.TrainOnTrack->getComponent<tl::RailTrain>();
        ASSERT_TRUE(rails && rails->isOnRails());
        const std::vector<tl::RailPiece*> pieces = w.engine.findObjectsOfType<tl::RailPiece>();
        tl::GameObject* cam = level.SpotCam.get();
        ASSERT_NE(cam, nullptr);
        // The test takes the trigger's part here: it switches the camera on and, for each shot,
        // moves it to the matching place.
        cam->setActive(true);
        const tl::Camera& camera = *cam->getComponent<tl::Camera>();
        for (std::size_t i = 0; i < route->spotCameras.size(); ++i) {
            const content::SpotCameraDef& shot = route->spotCameras[i];
            SCOPED_TRACE("spot camera " + std::to_string(i + 1));
            const std::vector<content::CrossingDef>& crossings = route->features.crossings;
            // The shot's crossing is the one nearest to `at`: for a shot at 400 with crossings at
            // 390 and 450, the gaps are 10 and 50, so the first is taken.
            const auto aimedAt = std::min_element(
                crossings.begin(), crossings.end(), [&](const auto& a, const auto& b) {
                    return std::abs(a.at - shot.at) < std::abs(b.at - shot.at);
                });
            // With no crossings the search returns `end()`, so that is tested before `aimedAt` is
            // read. The nearest crossing must also lie within the stretch, or the shot is aimed at
            // nothing the train passes in it.
            ASSERT_TRUE(aimedAt != crossings.end() && aimedAt->at >= shot.from &&
                        aimedAt->at <= shot.to)
                << "no crossing in the shot's stretch";
            // Built objects are numbered from 1, so the crossing at index 0 is `LevelCrossing1`.
            // The camera places below follow the same rule.
            const std::string crossingName =
                "LevelCrossing" + std::to_string(aimedAt - crossings.begin() + 1);
            const tl::GameObject* crossing = w.engine.find(crossingName);
            ASSERT_NE(crossing, nullptr) << crossingName;
            // Looks at a point one unit above the crossing's origin.
            const glm::vec3 crossingAt = crossing->transform().position() + glm::vec3(0, 1, 0);
            cam->transform().setPosition(
                w.engine.find("SpotCamPlace" + std::to_string(i + 1))->transform().position());
            // At `to` the picture goes back to the player's view.
            for (double front = shot.from; front < shot.to; front += 10.0) {
                // A stretch from 300 to 500 is tried at 300, 310 and so on to 490, twenty places
                // in all.
                SCOPED_TRACE("the locomotive's front at " +
                             std::to_string(static_cast<int>(front)) + " m");
                // The main line may be laid in several pieces (junctions split it).
                const glm::vec3 onLine = path.positionAt(front);
                // The piece under the train is the one with the smallest gap to the wanted point.
                tl::RailPiece* line = *std::min_element(
                    pieces.begin(), pieces.end(), [&](tl::RailPiece* a, tl::RailPiece* b) {
                        return a->nearestTo(onLine).gap < b->nearestTo(onLine).gap;
                    });
                // `place` takes a distance along the chosen piece, not along the route, so `front`
                // can't be passed as it stands.
                ASSERT_TRUE(rails->place(*line, line->nearestTo(onLine).distance, 1));
                w.frames(1);
                struct Seen {
                    const char* what;
                    glm::vec3 at;
                };
                std::vector<Seen> seen{
                    {"the locomotive", level.Scon->engineRb->transform().position()}};
                // The locomotive is checked at every step, the crossing only until the front is 5
                // m past it. With a crossing at 400 the step at 400 still counts and the one at
                // 410 doesn't.
                if (front <= aimedAt->at + 5.0) seen.push_back({"the crossing", crossingAt});
                for (const Seen& thing : seen) {
                    const std::optional<glm::vec2> p =
                        tl::worldToScreen(camera, thing.at, glm::vec2(screen));
                    // An empty result means the point has no place on the screen, so the test
                    // stops here before `p` is read.
                    ASSERT_TRUE(p) << thing.what << " lies behind the camera";
                    // A margin of 5% is kept on each side: on 1280x800 the point must lie between
                    // 64 and 1216 across and between 40 and 760 down.
                    EXPECT_TRUE(p->x > 0.05f * screen.x && p->x < 0.95f * screen.x &&
                                p->y > 0.05f * screen.y && p->y < 0.95f * screen.y)
                        << thing.what << " at " << p->x << ", " << p->y << " is off the picture";
                    for (const auto& [name, rect] : covered)
                        EXPECT_FALSE(rect.contains(*p)) << thing.what << " at " << p->x << ", "
                                                        << p->y << " lies under " << name;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SpotCameraShot, ::testing::ValuesIn(levelsWithSpotCameras()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Names each instance by its level, such as `Level3`, instead of by
                             // its position in the list, so a failure tells which route to look
                             // at.
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
