// The traffic and hazards of a small route are drawn where their objects stand (each model,
// hidden, changes the picture there), and their moving parts move with them: wheels roll by
// the distance driven, walkers swing their legs with their feet on the ground and stand still
// once they arrive.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RouteView.h"
#include "content/models/FigureModel.h"
#include "content/models/TrafficMotion.h"
#include "engine/rail/RailPiece.h"

namespace {

using testing_support::RouteView;

const char* kTrafficRoute = R"({
  "level": 1,
  "track": [{"straight": 900}],
  "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 860}],
  "aiTrains": [
    {"track": {"side": 7, "from": 150, "to": 500}, "start": 60, "hidden": false},
    {"track": {"crossAt": 600, "angle": 90, "length": 300}, "start": 70, "activator": 850}
  ],
  "dummyTrains": [{"place": [400, 70], "towards": "+x", "speed": 9, "run": 200, "activator": 850}],
  "roadCars": [{"path": [[300, -30], [300, 30]], "time": 7}],
  "people": [{"pacing": [[330, -12], [360, -12]], "speed": 1.2}, {"standing": [335, -14]},
             {"walkTo": [[340, -16], [346, -16]], "speed": 1.4}],
  "barricades": [{"at": 720, "side": 0}]
})";

class TrafficModels : public testing_support::RenderTest {};

// Every child named `model` of the objects named `owner`, shown or hidden.
void showModel(RouteView& view, const std::string& owner, const std::string& model, bool shown) {
    for (const auto& o : view.scene().objects())
        if (o->name() == owner)
            for (tl::GameObject* c : o->children())
                if (model.empty() || c->name() == model) c->setActive(shown);
}

TEST_F(TrafficModels, EachKindIsDrawnWhereItStands) {
    RouteView view(kTrafficRoute);
    view.object("Trees").setActive(false); // none stands between a camera and what it looks at
    const auto at = [&](const char* name) { return view.object(name).transform().position(); };
    // Halfway out along the crossing track, whose train is hidden behind its far activator.
    const auto crossingTrack = [&] {
        const auto& p = view.object("AITrack2").getComponent<tl::RailPiece>()->points;
        return glm::mix(p.front(), p.back(), 0.3f);
    };
    const struct {
        const char* what;
        std::string owner, model; // model "" hides every child of the owner
        std::function<glm::vec3()> where;
        glm::vec3 from; // the camera, from where
        int changed;    // pixels of the picture around the place at least
    } cases[] = {
        {"an AI train in view",
         "AILoco",
         "LocoModel",
         [&] { return at("AILoco") + glm::vec3(0, 2, 0); },
         {-14, 5, -16},
         300},
        {"an AI track with no train", "AITrackModel2", "", crossingTrack, {-6, 4, -10}, 200},
        {"a dummy train",
         "DummyTrain1",
         "DummyLoco",
         [&] { return at("DummyLoco") + glm::vec3(0, 2, 0); },
         {-14, 5, -16},
         300},
        {"a road car",
         "RoadCar1",
         "",
         [&] { return at("RoadCar1") + glm::vec3(0, 0.7f, 0); },
         {-5, 2.5f, -6},
         250},
        {"a walking person",
         "Pacer1",
         "Body",
         [&] { return at("Pacer1") + glm::vec3(0, 0.9f, 0); },
         {-3, 1.5f, -4},
         150},
        {"a standing person",
         "Civilian2",
         "Body",
         [&] { return at("Civilian2") + glm::vec3(0, 0.9f, 0); },
         {-3, 1.5f, -4},
         150},
        {"a barricade",
         "Barricade",
         "BarricadeModel",
         [&] { return at("Barricade") + glm::vec3(0, 1, 0); },
         {2, 3, -14},
         300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 target = c.where();
        view.look(target + c.from, target);
        tl::PixelImage with, without;
        ASSERT_TRUE(view.draw(with));
        showModel(view, c.owner, c.model, false);
        ASSERT_TRUE(view.draw(without));
        showModel(view, c.owner, c.model, true);
        EXPECT_GT(testing_support::changedAround(with, without, view.pixelOf(target), 24),
                  c.changed);
    }
}

// The lowest of a walking figure's soles, in metres above its object's origin.
float soleHeight(tl::GameObject& person) {
    float lowest = 1e9f;
    for (tl::GameObject* body : person.children())
        for (tl::GameObject* limb : body->children())
            if (limb->name().rfind("Leg", 0) == 0) {
                const glm::vec3 sole =
                    glm::vec3(limb->transform().localToWorldMatrix() *
                              glm::vec4(0, -content::models::kFigureHipHeight, 0, 1));
                lowest = std::min(lowest, sole.y - person.transform().position().y);
            }
    return lowest;
}

TEST(TrafficMotion, WalkersSwingTheirLegsOnTheGroundAndStandOnceThere) {
    testing_support::RouteLevel level(kTrafficRoute);
    tl::Scene& s = level.engine.scenes().active();
    tl::GameObject* pacer = s.find("Pacer1");
    tl::GameObject* walker = s.find("Walker3");
    ASSERT_TRUE(pacer && walker);
    const auto* pacing = pacer->getComponent<content::models::WalkCycle>();
    const auto* walking = walker->getComponent<content::models::WalkCycle>();
    ASSERT_TRUE(pacing && walking);
    float widest = 0.0f;
    for (int i = 0; i < 180; ++i) {
        level.frames(1);
        widest = std::max(widest, std::abs(pacing->swing()));
        ASSERT_NEAR(soleHeight(*pacer), 0.0f, 0.01f) << "frame " << i;
    }
    EXPECT_GT(widest, 0.2f) << "the legs swing while walking";
    level.run(5.0); // the walker has long arrived
    EXPECT_NEAR(walking->swing(), 0.0f, 0.01f);
    EXPECT_NEAR(soleHeight(*walker), 0.0f, 0.01f);
}

TEST(TrafficMotion, WheelsRollByTheDistanceDriven) {
    testing_support::RouteLevel level(kTrafficRoute);
    tl::Scene& s = level.engine.scenes().active();
    tl::GameObject* car = s.find("RoadCar1");
    ASSERT_NE(car, nullptr);
    const auto* wheels = car->getComponent<content::models::WheelTurn>();
    ASSERT_NE(wheels, nullptr);
    level.frames(2);
    EXPECT_FLOAT_EQ(wheels->angle(), 0.0f) << "a car waiting for its trigger stands";
    car->sendMessage("StartMoving");
    double driven = 0.0;
    glm::vec3 last = car->transform().position();
    for (int i = 0; i < 120; ++i) {
        level.frames(1);
        driven += glm::length(car->transform().position() - last);
        last = car->transform().position();
    }
    ASSERT_GT(driven, 10.0);
    EXPECT_NEAR(wheels->angle() * wheels->radius, driven, driven * 0.02);
}

} // namespace
