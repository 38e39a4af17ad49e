/*
 * Builds a small world with a target and an orbit camera, feeds it pointer or touch events frame
 * by frame, then reads back the yaw, the pitch and the camera's position. The drags go through the
 * engine's input system, so a turn shows up only after frames have run. The same component is
 * tested in two modes: in the garage it drifts at the start and turns in yaw only, elsewhere it
 * also pitches. A static flag on the train controller marks presses that begin on a control, and a
 * test that sets it must put it back.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "game/frontend/OrbitCamera.h"
#include "game/level/TrainController.h"

namespace {

struct Stage : testing_support::World {
    // The camera is placed 15 units from the target at the given yaw and turned to face it. No
    // distance is handed to the orbit component, yet the garage test expects it to read 15.
    explicit Stage(bool garage, float startYaw = 10.0f) {
        target = object("Target");
        target->transform().setPosition({0, 2, 0});
        tl::GameObject* cam = object("Camera");
        const glm::quat yaw = tl::Transform::quatFromEuler({0, startYaw, 0});
        cam->transform().setPosition(glm::vec3(0, 2, 0) + yaw * glm::vec3(0, 0, -15));
        cam->transform().lookAt({0, 2, 0});
        orbit = cam->addComponent<game::OrbitCamera>([&](game::OrbitCamera& o) {
            o.target = target;
            o.TrainSelection = garage;
            o.yMinLimit = -10.0f;
            o.yMaxLimit = 40.0f;
        });
        // One frame passes before any test reads the yaw or starts a drag.
        frames(1);
    }
    tl::Input& input() { return engine.system<tl::Input>(); }
    /// A drag of the primary pointer from `from` by `step` pixels a frame.
    void drag(glm::vec2 from, glm::vec2 step, int n) {
        // The press gets a frame of its own before the first move, so the drag is measured from
        // the starting point. The release repeats the last moved position and so adds no travel of
        // its own.
        input().pointerDown(from.x, from.y);
        frames(1);
        for (int i = 1; i <= n; ++i) {
            const glm::vec2 at = from + step * static_cast<float>(i);
            input().pointerMove(at.x, at.y);
            frames(1);
        }
        const glm::vec2 end = from + step * static_cast<float>(n);
        input().pointerUp(end.x, end.y);
        frames(1);
    }
    glm::vec3 cameraPosition() { return orbit->transform().position(); }

    tl::GameObject* target = nullptr;
    game::OrbitCamera* orbit = nullptr;
};

} // namespace

TEST(OrbitCamera, TheSameDragTurnsTheStageAsFarAtAnyFrameRate) {
    // Returns how far the yaw moved for one fixed gesture. At 60 fps the 240 pixels come as 30
    // moves of 8, at 10 fps as 5 moves of 48, so a turn that depended on the frame count would
    // differ between them.
    auto turn = [](int fps) {
        Stage stage(false);
        const double dt = 1.0 / fps;
        // One second without input comes first, so the starting yaw is read from a settled camera.
        stage.frames(fps, dt);
        const float before = stage.orbit->x;
        // 240 pixels to the right in half a second, then the coast.
        const int steps = fps / 2;
        stage.input().pointerDown(400.0f, 400.0f);
        stage.frames(1, dt);
        for (int i = 1; i <= steps; ++i) {
            stage.input().pointerMove(400.0f + 240.0f * static_cast<float>(i) / steps, 400.0f);
            stage.frames(1, dt);
        }
        stage.input().pointerUp(640.0f, 400.0f);
        stage.frames(3 * fps, dt);
        return stage.orbit->x - before;
    };
    const float at60 = turn(60), at10 = turn(10);
    EXPECT_GT(std::abs(at60), 5.0f);
    // The coast is stepped at different frame lengths, so the two turns may differ by 8% of the 60
    // fps turn but need not be equal.
    EXPECT_NEAR(at10, at60, 0.08f * std::abs(at60));
}

TEST(OrbitCamera, TheGarageStageDriftsThenTurnsWithTheFingerWithinItsYawRange) {
    Stage stage(true);
    EXPECT_NEAR(stage.orbit->distance, 15.0f, 1e-3f);
    const float startYaw = stage.orbit->x;
    stage.frames(120);
    const float drifted = stage.orbit->x;
    EXPECT_GT(drifted, startYaw + 5.0f) << "the stage starts with a drift to the right";
    stage.frames(10);
    EXPECT_NEAR(stage.orbit->x, drifted, 1e-3f) << "and the drift has died away";

    // Thirty steps of 30 pixels ask for 900 to the right, enough to run into the upper yaw limit.
    // The 300 pixels downward must change nothing, which the height check further down confirms.
    stage.drag({200, 400}, {30, 10}, 30);
    EXPECT_FLOAT_EQ(stage.orbit->x, game::OrbitCamera::kGarageYawMax);
    stage.drag({1000, 400}, {-30, 0}, 30);
    stage.frames(60);
    EXPECT_FLOAT_EQ(stage.orbit->x, game::OrbitCamera::kGarageYawMin);

    // Yaw only: the camera stays at the target's height, `distance` behind its yaw, facing it.
    const glm::vec3 at = stage.cameraPosition();
    EXPECT_NEAR(at.y, 2.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(at, glm::vec3(0, 2, 0)), 15.0f, 1e-3f);
    const glm::vec3 expected =
        glm::vec3(0, 2, 0) +
        tl::Transform::quatFromEuler({0, stage.orbit->x, 0}) * glm::vec3(0, 0, -15);
    EXPECT_NEAR(glm::distance(at, expected), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(stage.orbit->transform().forward(), glm::normalize(glm::vec3(0, 2, 0) - at)),
              0.999f);
}

TEST(OrbitCamera, OutsideTheGarageAPitchedOrbitClampedToItsLimits) {
    Stage stage(false);
    // The finger travels 600 pixels down the screen, enough to push the pitch to the stage's
    // yMaxLimit of 40.
    stage.drag({640, 100}, {0, 40}, 15);
    stage.frames(60);
    EXPECT_FLOAT_EQ(stage.orbit->y, 40.0f);
    const glm::vec3 at = stage.cameraPosition();
    // The offset here is plus `distance` along the forward axis, where the garage uses minus. At a
    // pitch of 40 the camera therefore sits about 0.64 times `distance` below the target's height
    // of 2.
    const glm::vec3 expected =
        glm::vec3(0, 2, 0) + tl::Transform::quatFromEuler({stage.orbit->y, stage.orbit->x, 0}) *
                                 glm::vec3(0, 0, stage.orbit->distance);
    EXPECT_NEAR(glm::distance(at, expected), 0.0f, 1e-3f);
    EXPECT_LT(at.y, 2.0f)
        << "positive pitch tips the forward axis down, and the camera sits along it";
}

TEST(OrbitCamera, APressOnAControlOrASecondFingerStartsNoTurn) {
    Stage stage(true, 0.0f);
    // The opening drift has to die away first, or it would be mistaken for a turn caused by the
    // drags below.
    stage.frames(120);
    const float yaw = stage.orbit->x;

    game::TrainController::mouseOverUI = true;
    stage.drag({200, 400}, {40, 0}, 10);
    // The flag is static and outlives the stage, so it is cleared before the touch half of the
    // test and before later tests run.
    game::TrainController::mouseOverUI = false;
    EXPECT_NEAR(stage.orbit->x, yaw, 1e-3f)
        << "a drag that starts on a control leaves the stage alone";

    // Both fingers are down before the first one moves. It then travels 400 pixels while the
    // second stays put, a move that would turn the stage if it were alone.
    stage.input().touchBegin(1, 300, 400);
    stage.input().touchBegin(2, 900, 400);
    stage.frames(1);
    for (int i = 1; i <= 10; ++i) {
        stage.input().touchMove(1, 300.0f + 40.0f * static_cast<float>(i), 400);
        stage.frames(1);
    }
    EXPECT_EQ(stage.orbit->DiffValue, glm::vec3(0.0f)) << "two fingers hold the stage still";
    EXPECT_NEAR(stage.orbit->x, yaw, 1e-3f);
}
