// Both speed needles as the player sees them: each turns about its foot, pointing at the scale's
// zero (lower left) when the train stands and sweeping clockwise over the top to the scale's end
// (lower right) at the train's top speed. Angles are measured on the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "../RouteLevelFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Enums.h"

namespace {

// Degrees clockwise from straight up, from a needle's pivot to a point along its blade.
float clockwiseFromUp(glm::vec2 pivot, glm::vec2 tip) {
    return glm::degrees(std::atan2(tip.x - pivot.x, tip.y - pivot.y));
}

TEST(GaugeNeedles, SweepClockwiseFromZeroToTheTrainsTopSpeed) {
    for (int trainNumber : {1, 9}) {
        SCOPED_TRACE("train " + std::to_string(trainNumber));
        testing_support::RouteLevel level(testing_support::kShortRoute, trainNumber);
        level.frames(2);
        level.controller().CurCamView = game::CamView::DriveView;
        level.controller().TrainOnTrack->sendMessage("SetCam"); // the cab view, with the display
        game::TrainSelfControll& train = level.train();
        train.engineRb = nullptr; // the speed is set here, not read from the moving body
        tl::GameObject* dial = level.engine.find("SpeedDialNeedle");
        tl::GameObject* cab = level.engine.find("SpeedNeedle");
        ASSERT_TRUE(dial && cab);
        struct Case {
            float ofTopSpeed, degrees;
        };
        for (const Case k :
             {Case{0.0f, -135.0f}, Case{0.25f, -67.5f}, Case{0.5f, 0.0f}, Case{1.0f, 135.0f}}) {
            SCOPED_TRACE(k.ofTopSpeed);
            train.CurSpeed = k.ofTopSpeed * train.MaxSpeed;
            level.frames(240); // the needles ease onto their targets
            const auto corners = dial->getComponent<tl::RectTransform>()->worldCorners();
            const glm::vec2 dialFoot = glm::vec2(dial->transform().position());
            const glm::vec2 dialTip = glm::vec2(corners[1] + corners[2]) / 2.0f;
            EXPECT_NEAR(clockwiseFromUp(dialFoot, dialTip), k.degrees, 1.0f) << "screen dial";
            EXPECT_GT(glm::length(dialTip - dialFoot), 60.0f)
                << "the pivot is at the needle's foot";

            tl::Camera& eye = *tl::Camera::current(level.engine);
            ASSERT_TRUE(eye.gameObject().compareTag("DriverCam"));
            const glm::vec2 screen{1280.0f, 800.0f};
            const auto foot = tl::worldToScreen(eye, cab->transform().position(), screen);
            const auto tip = tl::worldToScreen(
                eye, cab->transform().position() + cab->transform().up() * 0.08f, screen);
            ASSERT_TRUE(foot && tip);
            EXPECT_NEAR(clockwiseFromUp(*foot, *tip), k.degrees, 4.0f) << "cab gauge";
        }
    }
}

} // namespace
