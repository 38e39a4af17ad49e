// The orbit camera on lines that head far from north: it stays above and behind the train and
// looks at it, whatever the route's heading.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "game/RouteLevelFixture.h"
#include "game/level/CamManager.h"

namespace {

// The heading is spliced between two raw string pieces. The track is one straight of 900 and both
// stations lie on it, at 60 and 660, so the heading stays the same along the whole route.
std::string routeHeading(int degrees) {
    return R"({"level": 1, "heading": )" + std::to_string(degrees) + R"(,
  "track": [{"straight": 900}],
  "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 660}]})";
}

TEST(OrbitHeading, TheOrbitCameraStaysAboveAndBehindTheTrainOnEveryHeading) {
    for (int heading : {0, 100, 150, 170, -120}) {
        SCOPED_TRACE(heading);
        testing_support::RouteLevel level(routeHeading(heading));
        level.release();
        level.controller().CurCamView = game::CamView::FreeOrbit;
        ASSERT_NE(game::CamManager::instance, nullptr);
        // SetCam follows the assignment so that it acts on FreeOrbit.
        game::CamManager::instance->SetCam();
        level.run(0.5);

        tl::GameObject* orbit = level.engine.find("OrbitCam");
        tl::GameObject* loco = level.engine.find("Locomotive");
        ASSERT_NE(orbit, nullptr);
        ASSERT_NE(loco, nullptr);
        const glm::vec3 cam = orbit->transform().position();
        const glm::vec3 centre = loco->transform().position();
        EXPECT_GT(cam.y, centre.y + 3.0f) << "above the train";
        const glm::vec3 back = cam - centre;
        const glm::vec3 forward = loco->transform().forward();
        // Only x and z enter the product, so the camera's height cannot affect it. A negative
        // value puts the camera behind the locomotive.
        EXPECT_LT(glm::dot(glm::vec2(back.x, back.z), glm::vec2(forward.x, forward.z)), 0.0f)
            << "behind the locomotive";
        // 0.999 allows an error of about 2.6 degrees.
        EXPECT_GT(glm::dot(orbit->transform().forward(), glm::normalize(centre - cam)), 0.999f)
            << "looking at the train";
    }
}

} // namespace
