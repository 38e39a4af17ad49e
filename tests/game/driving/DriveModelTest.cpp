/*
 * Checks how the throttle, the brake and the freeze messages act on the wheel bodies of a train,
 * and through them on its speed. Each test builds its own RouteLevel and releases it before
 * driving, then steps frames and reads drag, mass, torque or speed back. Driving goes through
 * drive(), which asks for the throttle again before each frame. Braking is HaltBreak() followed by
 * plain run() calls, so no new throttle request competes with it.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/rail/RailTrain.h"
#include "engine/ui/Slider.h"
#include "game/RouteLevelFixture.h"
#include "game/driving/MoveTrain.h"
#include "game/driving/testmoveDummy.h"

using testing_support::RouteLevel;

namespace {

std::vector<game::MoveTrain*> wheels(RouteLevel& level) {
    return level.controller().TrainOnTrack->getComponentsInChildren<game::MoveTrain>();
}
// The wheel must carry a Rigidbody on its own object, because the lookup result is dereferenced at
// once.
tl::Rigidbody& body(game::MoveTrain* wheel) {
    return *wheel->gameObject().getComponent<tl::Rigidbody>();
}
// This is the speed RailTrain reports, not the CurSpeed on the display, which is 4.5 or 5 times
// its magnitude depending on the train.
float trainSpeed(RouteLevel& level) {
    return level.controller().TrainOnTrack->getComponent<tl::RailTrain>()->speed();
}

// Holds the throttle at a value the way the controller reads it each frame.
void drive(RouteLevel& level, float accel, double seconds) {
    // The frame count is cut to a whole number at 60 per second: 0.02 s gives 1 frame, 0.05 s
    // gives 3, and less than 1/60 s gives none.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        level.controller().requestThrottle(game::DriveControl::ScreenSlider, accel);
        level.controller().AccelSlider->setValue(accel);
        level.frames(1);
    }
}

} // namespace

TEST(DriveModel, ThrottleSetsWheelDrag) {
    const std::pair<float, float> cases[] = {
        {1.0f, 0.0f}, {0.99f, 0.436f}, {0.5f, 2.2f}, {0.0f, 4.0f}};
    for (auto [accel, drag] : cases)
        EXPECT_NEAR(game::MoveTrain::throttleDrag(accel), drag, 1e-4f) << accel;

    RouteLevel level;
    level.release();
    drive(level, 0.99f, 0.1);
    for (game::MoveTrain* w : wheels(level)) {
        EXPECT_NEAR(body(w).drag(), 0.436f, 1e-4f);
        EXPECT_FLOAT_EQ(body(w).mass(), 0.8f);
        EXPECT_FLOAT_EQ(body(w).maxAngularVelocity(), 50.0f);
    }
}

TEST(DriveModel, TheTestWheelDrivesLikeAnotherTrainsWheelWhateverTheControllerAsks) {
    RouteLevel level;
    level.release();
    tl::GameObject* wheel = level.engine.scenes().active().createObject("TestWheel");
    auto* rb = wheel->addComponent<tl::Rigidbody>();
    auto* dummy = wheel->addComponent<game::testmoveDummy>();
    level.controller().HaltBreak();
    level.run(0.5);
    EXPECT_FLOAT_EQ(dummy->TrainSpeed, 10.0f) << "the brake is not its";
    EXPECT_FLOAT_EQ(rb->mass(), 1.5f);
    EXPECT_FLOAT_EQ(rb->drag(), 1.0f);
    EXPECT_FLOAT_EQ(rb->maxAngularVelocity(), 50.0f);
    wheel->sendMessage("FreezTrain");
    EXPECT_EQ(rb->constraints(), tl::RigidbodyConstraints::FreezeRotation);
}

TEST(DriveModel, BrakingClimbsToTenAndIsDroppedOnRelease) {
    RouteLevel level;
    level.release();
    drive(level, 1.0f, 1.0);
    level.controller().HaltBreak();
    level.run(2.0);
    game::MoveTrain* w = wheels(level).front();
    EXPECT_NEAR(body(w).drag(), 3.0f, 0.05f) << "1.5 per second from 0 at full throttle";
    EXPECT_FLOAT_EQ(body(w).mass(), 10.0f);
    // With the 2 s before, this makes 8 s of braking, which at 1.5 per second would reach 12, so a
    // reading of 10 shows the cap.
    level.run(6.0);
    EXPECT_NEAR(body(w).drag(), 10.0f, 0.05f) << "about 6.7 s from full throttle, then it stays";
    drive(level, 0.5f, 0.05);
    EXPECT_NEAR(body(w).drag(), 2.2f, 1e-4f) << "the first driving step restores the throttle drag";
    EXPECT_FLOAT_EQ(body(w).mass(), 0.8f);
}

TEST(DriveModel, PowerAndDisplayFactorFollowTheTrainNumber) {
    struct Case {
        int selTrain, power;
        float factor;
    };
    const Case cases[] = {{1, 40, 4.5f}, {2, 40, 4.5f}, {3, 80, 5.0f}, {9, 80, 5.0f}};
    for (const Case& c : cases) {
        RouteLevel level(testing_support::kShortRoute, c.selTrain);
        level.release();
        drive(level, 1.0f, 3.0);
        EXPECT_EQ(wheels(level).front()->power, c.power) << "train " << c.selTrain;
        // The display takes the magnitude of the rail speed, so a rail speed of 10 reads 45 on
        // trains 1 and 2 but 50 on trains 3 and 9.
        EXPECT_NEAR(level.train().CurSpeed, c.factor * std::abs(trainSpeed(level)), 0.05f)
            << "train " << c.selTrain;
    }
    // With no train number stored (the tutorial) the slower class's rules apply.
    RouteLevel tutorial(testing_support::kShortRoute, 0, false, "Level0");
    tutorial.release();
    drive(tutorial, 1.0f, 0.5);
    EXPECT_EQ(wheels(tutorial).front()->power, 40);
    EXPECT_TRUE(tutorial.engine.log().has(tl::LogLevel::Info, "Power40"));
}

TEST(DriveModel, NoTorqueAtTopSpeedAndOnlyDrivenWheelsPull) {
    RouteLevel level;
    level.release();
    for (game::MoveTrain* w : wheels(level)) {
        // One frame at full throttle is enough for the driven wheels to get torque, so a zero on
        // the others is not just a train that has yet to start.
        drive(level, 1.0f, 0.02);
        if (!w->CanDrive) {
            EXPECT_EQ(glm::length(body(w).appliedForces().torque), 0.0f);
        }
    }
    level.train().MaxSpeed = 0.5f; // already above it once rolling
    drive(level, 1.0f, 2.0);
    const float coasting = std::abs(trainSpeed(level));
    drive(level, 1.0f, 2.0);
    EXPECT_LE(std::abs(trainSpeed(level)), coasting + 1e-3f) << "no torque at or above MaxSpeed";
}

TEST(DriveModel, FreezeHoldsTheTrainAndReleaseLetsItGo) {
    RouteLevel level;
    level.release();
    drive(level, 1.0f, 4.0);
    ASSERT_GT(trainSpeed(level), 0.5f);
    level.controller().TrainOnTrack->broadcastMessage("FreezTrain");
    // The throttle stays fully open while frozen, so the exact zero below means the freeze
    // overrides it rather than the train running out of pull.
    drive(level, 1.0f, 2.0);
    EXPECT_EQ(trainSpeed(level), 0.0f);
    level.controller().TrainOnTrack->broadcastMessage("unFreezTrain");
    drive(level, 1.0f, 2.0);
    EXPECT_GT(trainSpeed(level), 0.3f);

    level.controller().TrainOnTrack->broadcastMessage("LimitedFreez");
    game::MoveTrain* w = wheels(level).front();
    // Both drags are read before another frame runs, so LimitedFreez has to set them as the
    // message arrives.
    EXPECT_FLOAT_EQ(body(w).drag(), 10.0f);
    EXPECT_FLOAT_EQ(body(w).angularDrag(), 10.0f);
}

TEST(DriveModel, TheTrainReachesItsTopSpeedInTrainLikeTimeAndStopsWithinAFewHundredMetres) {
    RouteLevel level(R"({"level": 1, "track": [{"straight": 4000}],
                         "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 3900}]})");
    level.release();
    double seconds = 0.0;
    // The limit of 120 s ends the loop if the train stalls; the check against 90 s then fails
    // instead of the test hanging.
    while (level.train().CurSpeed < level.train().MaxSpeed - 1.0f && seconds < 120.0) {
        drive(level, 1.0f, 0.5);
        seconds += 0.5;
    }
    EXPECT_GT(seconds, 15.0) << "not instantly";
    EXPECT_LT(seconds, 90.0) << "not never";
    auto* rail = level.controller().TrainOnTrack->getComponent<tl::RailTrain>();
    const float from = rail->distance();
    level.controller().HaltBreak();
    level.run(30.0);
    EXPECT_LT(level.train().CurSpeed, 1.0f);
    EXPECT_LT(rail->distance() - from, 300.0f);
    EXPECT_GT(rail->distance() - from, 20.0f);
}
