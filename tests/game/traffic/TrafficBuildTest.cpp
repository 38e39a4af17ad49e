// The level builder's traffic: what a route's sections become in the scene and that the parts
// are wired to each other.
#include <gtest/gtest.h>

#include "../RouteLevelFixture.h"
#include "engine/physics/Collider.h"
#include "engine/rail/RailTrain.h"
#include "game/core/Layers.h"
#include "game/traffic/AICarTrigger.h"
#include "game/traffic/AiTrainMove.h"
#include "game/traffic/AiTrainTrigger.h"
#include "game/traffic/Barricade.h"
#include "game/traffic/Patrol.h"

namespace {

using testing_support::RouteLevel;

// Wraps the given sections in a level with a 1200 m straight and two stations. They are pasted in
// before the closing brace, so they must be valid JSON members separated by commas, with none
// after the last.
std::string trafficRoute(const std::string& sections) {
    return R"({"level": 1, "track": [{"straight": 1200}],
               "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 1000}], )" +
           sections + "}";
}

TEST(TrafficBuild, EverySectionBecomesWiredSceneObjects) {
    RouteLevel level(trafficRoute(R"(
      "aiTrains": [{"track": {"side": 8, "from": 200, "to": 900}, "start": 100, "activator": 150, "secondTrain": 1,
                    "crossAt": 300, "destroyAt": 650},
                   {"track": {"crossAt": 600, "angle": 90, "length": 300}, "start": 120, "moving": true, "hidden": false,
                    "torque": 200, "coaches": 0}],
      "dummyTrains": [{"place": [500, 100], "speed": 20, "run": 100, "activator": 90},
                      {"place": [500, -100], "towards": "-x", "speed": 20, "run": 60, "loop": false, "activator": 90}],
      "roadCars": [{"path": [[300, 20], [300, 60]], "time": 4, "auto": true}, {"path": [[310, 20], [310, 60]]}],
      "carTriggers": [{"at": 250, "cars": [1]}],
      "people": [{"pacing": [[100, -9], [130, -9]]}, {"bystanders": [120, -12]}],
      "barricades": [{"at": 1100}],
      "groundObjects": [{"place": [400, 40]}])"));
    tl::Scene& s = level.engine.scenes().active();
    level.frames(1);

    // The children follow the order of the aiTrains entries: first the hidden train on the side
    // track, then the moving one on the crossing track.
    tl::GameObject* hidden = level.engine.scenes().active().find("AITrains")->children()[0];
    tl::GameObject* crossing = level.engine.scenes().active().find("AITrains")->children()[1];
    EXPECT_FALSE(hidden->activeSelf());
    ASSERT_TRUE(crossing->activeSelf());
    EXPECT_TRUE(crossing->getComponent<tl::RailTrain>()->isOnRails());
    // Object names count from 1, so the second entry's track is AITrack2.
    EXPECT_EQ(crossing->getComponent<tl::RailTrain>()->piece()->gameObject().name(), "AITrack2");
    // The entry asks for no coaches, so these four all belong to the locomotive.
    EXPECT_EQ(crossing->getComponentsInChildren<game::AiTrainMove>().size(), 4u);
    EXPECT_TRUE(s.find("AILoco") && s.find("AILoco")->compareTag("AIBody"));

    tl::GameObject* cross = s.find("AICrossTrigger1");
    ASSERT_NE(cross, nullptr);
    auto* crossTrigger = cross->getComponent<game::AiTrainTrigger>();
    EXPECT_EQ(crossTrigger->type, game::AiTrainTrigger::TriggerType::CrossTrigger);
    // References between entries count from 0, unlike the names: "secondTrain": 1 means the second
    // train in the list.
    EXPECT_EQ(crossTrigger->SecAITrain.get(), crossing);
    EXPECT_EQ(s.find("AIDestroyer1")->getComponent<game::AiTrainTrigger>()->type,
              game::AiTrainTrigger::TriggerType::Destroyer);
    EXPECT_EQ(s.find("AIActivator1")->getComponent<game::AiTrainTrigger>()->Train.get(), hidden);

    // Read before the long loop below, so that the same frames also measure how far the crossing
    // train runs.
    const float crossingStart = crossing->getComponent<tl::RailTrain>()->distance();
    // The dummy trains are started as the locomotive's activator would start them.
    tl::GameObject* looping = s.find("DummyTrain1");
    // Held as a reference because this train is destroyed during the loop, after which a raw
    // pointer would tell nothing.
    tl::Ref<tl::GameObject> removed = s.find("DummyTrain2");
    ASSERT_TRUE(looping && removed);
    const float startX = looping->transform().position().x;
    looping->broadcastMessage("StartTrain");
    removed->broadcastMessage("StartTrain");
    float farthest = startX;
    // Twelve seconds at 60 frames a second. At 20 m/s the looping train covers its 100 m run in 5
    // s and is sent back more than once, while the other finishes its 60 m after 3 s.
    for (int i = 0; i < 60 * 12; ++i) {
        level.frames(1);
        farthest = std::max(farthest, looping->transform().position().x);
    }
    EXPECT_GT(farthest, startX + 90.0f);
    EXPECT_LT(farthest, startX + 101.0f) << "sent back at the end of its run";
    EXPECT_FALSE(removed) << "removed at the end of its run";
    EXPECT_GT(crossing->getComponent<tl::RailTrain>()->distance(), crossingStart + 10.0f)
        << "a moving AI train runs";

    tl::GameObject* autoCar = s.find("RoadCar1");
    tl::GameObject* waiting = s.find("RoadCar2");
    // By now the automatic car has long completed its 4 s path and stands on the last point. The
    // other was never triggered and still waits on its first.
    EXPECT_EQ(autoCar->transform().position(),
              s.find("CarPath1")->children().back()->transform().position());
    EXPECT_EQ(waiting->transform().position(),
              s.find("CarPath2")->children().front()->transform().position());
    // "cars": [1] also counts from 0 and so selects RoadCar2.
    EXPECT_EQ(s.find("AICarTrigger1")->getComponent<game::AICarTrigger>()->Cars.front().get(),
              waiting);

    EXPECT_NE(s.find("Pacer1")->getComponent<game::Patrol>(), nullptr);
    int shown = 0;
    for (tl::GameObject* f : s.find("Bystanders2")->children())
        shown += f->activeSelf();
    // Three figures are visible, one from each of the group's three pairs, whichever way the
    // random choice falls.
    EXPECT_EQ(shown, 3);

    tl::GameObject* barricade = s.find("Barricade");
    ASSERT_NE(barricade, nullptr);
    EXPECT_NE(barricade->getComponent<game::Barricade>(), nullptr);
    EXPECT_EQ(barricade->layer(), game::layers::kObstacles);
    EXPECT_TRUE(s.find("GroundObject")->compareTag("Ground"));
}

TEST(TrafficBuild, ASignalOrTrackThatIsNotInTheLevelIsNamedInTheError) {
    // Each text completes the same train entry with a name the level does not have: a signal in
    // one, an extra track in the other.
    for (const char* entry :
         {R"("signal": "Signal9")", R"("crossAt": 100, "extraTracks": ["Line7", "Track"])"}) {
        RouteLevel level(trafficRoute(
            std::string(
                R"("aiTrains": [{"track": {"side": 8, "from": 200, "to": 900}, "start": 100, "activator": 150, )") +
            entry + "}]"));
        // The failure is read back as text. It must give the file and the path of the faulty
        // entry, so that whoever edits the route can find it.
        const std::string error = level.engine.scenes().lastBuildError();
        EXPECT_NE(error.find("test.json: /aiTrains/0/"), std::string::npos) << error;
        EXPECT_NE(error.find("no object named"), std::string::npos) << error;
    }
}

} // namespace
