// Road cars and people away from the line stand on the hills the landscape raises there, not
// inside them at the track bed's height; a car's way runs on the road laid under it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/models/Landform.h"
#include "content/models/Landscape.h"
#include "engine/rail/RailPiece.h"
#include "game/RouteLevelFixture.h"

namespace {

const char* kLandRoute = R"({
  "level": 1,
  "track": [{"straight": 900}],
  "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 660}],
  "roadCars": [{"path": [[300, -75], [300, -40], [300, -8]], "time": 7},
               {"from": [420, 85], "driveTo": [420, 60], "speed": 4}],
  "people": [{"standing": [500, 70]}, {"standing": [520, -6]}]
})";

TEST(TrafficOnLand, CarsAndPeopleStandOnTheLandscapesGround) {
    testing_support::RouteLevel level(kLandRoute);
    tl::Scene& s = level.engine.scenes().active();
    const auto* track = s.find("Track")->getComponent<tl::RailPiece>();
    ASSERT_NE(track, nullptr);
    const content::models::Landform land =
        content::models::levelLandform(level.route, track->points);
    const float bed = track->points.front().y - content::models::Landform::kGroundBelowRail;

    const std::vector<tl::GameObject*> way = s.find("CarPath1")->children();
    ASSERT_GE(way.size(), 3u);
    constexpr float kOnRoad = 0.04f; // a road laid on the land under a car's way
    const struct {
        tl::GameObject* object;
        bool onHills; // far enough from the line that the land has risen
        float above;  // metres above the land
    } placed[] = {{way.front(), true, kOnRoad},      {way[way.size() / 2], true, kOnRoad},
                  {way.back(), false, kOnRoad},      {s.find("CarTarget2"), true, kOnRoad},
                  {s.find("Civilian1"), true, 0.0f}, {s.find("Civilian2"), false, 0.0f}};
    for (const auto& p : placed) {
        ASSERT_NE(p.object, nullptr);
        SCOPED_TRACE(p.object->name());
        const glm::vec3 at = p.object->transform().position();
        EXPECT_NEAR(at.y, land.heightAt(at.x, at.z) + p.above, 0.01f);
        if (p.onHills)
            EXPECT_GT(std::abs(at.y - bed), 0.5f) << "the land rises here";
        else
            EXPECT_NEAR(at.y, bed + p.above, 0.01f) << "the flat bed beside the line";
    }
    // A patrolling car drives level, at the height of the place it stops at.
    EXPECT_NEAR(s.find("RoadCar2")->transform().position().y,
                s.find("CarTarget2")->transform().position().y, 0.01f);
}

} // namespace
