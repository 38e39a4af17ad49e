/*
 * Runs trains along rail pieces and compares their speed, distance and body poses with values
 * worked out by hand. Torques, drags, constraints and velocities go in through the locomotive body
 * and the wheels; world steps turn them into one speed along the track, which is read back from
 * the train and from its bodies. Later tests follow a curve and check that an impossible placement
 * is refused without disturbing a train already on the rails.
 */
#include <gtest/gtest.h>

#include "RailFixture.h"

using testing_support::RailScene;
using testing_support::TrainParts;
using tl::RigidbodyConstraints;

namespace {

constexpr float kDriveStep = tl::Time::kFixedDeltaTime;

// The documented step, written out for a train of a 10 kg body and two 1 kg wheels of 0.5 m.
struct DriveCase {
    float torque; // per wheel, N·m about its axle, every step
    float bodyDrag;
    float wheelDrag;
    float wheelAngularDrag;
    float startSpeed; // m/s
};

// Treats the train as a single 13 kg mass: 10 for the body, 2 for the wheels and 2 × 0.5 for their
// spin. Each step adds the push first and then applies drag to the new speed, and that order
// matters for the result. A torque of 2 on both wheels gives 2 × 2 / 0.5 / 13, about 0.615 m/s².
double expectedSpeed(const DriveCase& c, int steps) {
    const double r = RailScene::kWheelRadius;
    const double k = 0.5; // rotational mass of a 1 kg disc wheel
    const double total = 10.0 + 2.0 + 2.0 * k;
    double v = c.startSpeed;
    for (int i = 0; i < steps; ++i) {
        v += 2.0 * c.torque * kDriveStep / r / total;
        // Each drag divides only its own share of the momentum by 1 + drag × step; the shares are
        // then summed over the full mass. With a wheel drag of 4 and a step of 0.02 s, the factor
        // is (10 + 2 / 1.08 + 1) / 13, about 0.9886.
        v *= (10.0 / (1.0 + c.bodyDrag * kDriveStep) + 2.0 / (1.0 + c.wheelDrag * kDriveStep) +
              2.0 * k / (1.0 + c.wheelAngularDrag * kDriveStep)) /
             total;
    }
    return v;
}

class RailDrive : public ::testing::TestWithParam<DriveCase> {};

TEST_P(RailDrive, TorqueOverRadiusPushesAndEachBodysDragSlowsItsShare) {
    const DriveCase c = GetParam();
    RailScene world;
    tl::RailPiece* track = world.straight("Track", 0.0f, 1000.0f);
    TrainParts t = world.train("Train", *track, 100.0f);
    t.loco->setDrag(c.bodyDrag);
    for (std::size_t i = 0; i < t.wheels.size(); ++i) {
        t.wheels[i]->setDrag(c.wheelDrag);
        t.wheels[i]->setAngularDrag(c.wheelAngularDrag);
        t.turners[i]->torque = c.torque;
    }
    t.loco->setVelocity({0.0f, 0.0f, c.startSpeed});
    // The expected speed knows no spin limit, so no case may reach the fixture's 50 rad/s, which
    // is 25 m/s. The strongest torque, 10 per wheel, gives only about 3.7 m/s in these 60 steps.
    world.steps(60);

    const double v = expectedSpeed(c, 60);
    EXPECT_NEAR(t.train->speed(), v, 1e-4 + 1e-4 * std::abs(v));
    EXPECT_NEAR(t.loco->velocity().z, v, 1e-3 + 1e-4 * std::abs(v)) << "the body's speed read-out";
    EXPECT_NEAR(t.wheels[0]->angularVelocity().x, v / RailScene::kWheelRadius,
                1e-3 + 1e-3 * std::abs(v))
        << "rolling without slip about the axle";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RailDrive,
    ::testing::Values(DriveCase{2.0f, 0.0f, 0.0f, 0.0f, 0.0f},    // torque alone
                      DriveCase{0.0f, 0.0f, 4.0f, 0.0f, 8.0f},    // wheel drag, coasting
                      DriveCase{0.0f, 1.0f, 0.0f, 0.8f, 8.0f},    // body and angular drag
                      DriveCase{10.0f, 0.0f, 0.4f, 0.8f, 0.0f},   // toward a balance
                      DriveCase{-2.0f, 0.0f, 0.0f, 0.0f, 1.0f})); // backwards

TEST(RailDrive, TheFrontAdvancesByTheSpeedAndTheBodiesKeepTheirPlaces) {
    RailScene world;
    tl::RailPiece* track = world.straight("Track", 0.0f, 1000.0f, 2.0f);
    TrainParts t = world.train("Train", *track, 100.0f);
    t.turners[0]->torque = 3.0f;
    double travelled = 0.0;
    for (int i = 0; i < 100; ++i) {
        world.steps(1);
        // Reads the speed after the step, because the front advances by the newly computed speed.
        // Summing the speed from before each step would fall behind by about 0.018 m here, well
        // outside the tolerance.
        travelled += t.train->speed() * kDriveStep;
    }
    EXPECT_NEAR(t.train->distance(), 100.0 + travelled, 1e-3);
    EXPECT_EQ(t.train->piece(), track);
    const glm::vec3 loco = t.loco->transform().position();
    // The locomotive rides 3 m behind the front and 1 m above a track at height 2, hence y = 3.
    // The second wheel is also 3 m behind (1 + 2) but only its radius above the line, hence y =
    // 2.5.
    EXPECT_NEAR(loco.z, t.train->distance() - 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(loco.y, 3.0f);
    EXPECT_NEAR(t.wheels[1]->transform().position().z, t.train->distance() - 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(t.wheels[1]->transform().position().y, 2.5f);
    EXPECT_TRUE(t.wheels[0]->isDriven());
}

TEST(RailDrive, GravityPullsAlongTheGradient) {
    RailScene world;
    // Rising 1 in 10 along +z.
    tl::RailPiece* hill = world.piece("Hill", {{0, 0, 0}, {0, 10, 100}});
    TrainParts t = world.train("Train", *hill, 50.0f);
    world.steps(50);
    const double along = -9.81 * 10.0 / std::sqrt(101.0 * 100.0); // g · t, t = (0, 10, 100)/|…|
    // Gravity pulls on 12 kg, but 13 kg must be accelerated because the wheels also have to spin
    // up. Over 50 steps this gives about -0.976 × 12 / 13 = -0.90 m/s, so the train rolls
    // backwards.
    const double expected =
        along * (12.0 / 13.0) * 50 * kDriveStep; // wheels' turning takes its share
    EXPECT_NEAR(t.train->speed(), expected, 1e-3);
    EXPECT_LT(t.train->distance(), 50.0f);
}

TEST(RailDrive, TheWheelsTopSpinCapsTheSpeed) {
    RailScene world;
    tl::RailPiece* track = world.straight("Track", 0.0f, 5000.0f);
    TrainParts t = world.train("Train", *track, 100.0f);
    // Only one wheel gets the lower limit, yet it holds the whole train, since every wheel turns
    // at the train's speed over its radius: 20 rad/s × 0.5 m = 10 m/s.
    t.wheels[1]->setMaxAngularVelocity(20.0f);
    for (auto* turner : t.turners)
        turner->torque = 100.0f;
    world.steps(200);
    EXPECT_FLOAT_EQ(t.train->speed(), 20.0f * RailScene::kWheelRadius);
}

TEST(RailDrive, FrozenWheelsHoldTheTrainAndReleasingThemLetsItGo) {
    // A constraint holds the train only if it blocks the motion the rails demand: a wheel's turn
    // about x, or the locomotive's travel along z. Freezing just the other axes leaves the train
    // running.
    struct Case {
        RigidbodyConstraints constraints;
        bool onWheel;
        bool holds;
    };
    // The train runs along +z; its wheels' axles lie along x.
    const Case cases[] = {
        {RigidbodyConstraints::FreezeRotation, true, true},
        {RigidbodyConstraints::FreezeRotationX, true, true},
        {RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ, true,
         false},
        {RigidbodyConstraints::FreezePositionZ, false, true},
        {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY, false,
         false},
        {RigidbodyConstraints::FreezeAll, true, true},
    };
    for (const Case& c : cases) {
        RailScene world;
        tl::RailPiece* track = world.straight("Track", 0.0f, 1000.0f);
        TrainParts t = world.train("Train", *track, 100.0f);
        for (auto* turner : t.turners)
            turner->torque = 20.0f;
        world.steps(20);
        ASSERT_GT(t.train->speed(), 1.0f);
        (c.onWheel ? t.wheels[1] : t.loco)->setConstraints(c.constraints);
        // Gives the constraint one step to take hold before the place is recorded, so the exact
        // comparison of distances covers only steps in which it was already set.
        world.steps(1);
        const float at = t.train->distance();
        world.steps(20);
        if (c.holds) {
            EXPECT_EQ(t.train->speed(), 0.0f) << static_cast<int>(c.constraints);
            EXPECT_EQ(t.train->distance(), at);
            EXPECT_EQ(glm::length(t.loco->velocity()), 0.0f);
        } else {
            EXPECT_GT(t.train->speed(), 1.0f) << static_cast<int>(c.constraints);
        }
        (c.onWheel ? t.wheels[1] : t.loco)->setConstraints(RigidbodyConstraints::None);
        // The turners still apply their torque, so a released train moves off without any new
        // push.
        world.steps(5);
        EXPECT_GT(t.train->distance(), at) << "released";
    }
}

TEST(RailDrive, SettingABodysVelocitySetsTheTrainsSpeed) {
    RailScene world;
    tl::RailPiece* track = world.straight("Track", 0.0f, 1000.0f);
    TrainParts t = world.train("Train", *track, 100.0f);
    t.loco->setVelocity({3.0f, 0.0f, 6.0f}); // only its share along the track counts
    world.steps(1);
    EXPECT_FLOAT_EQ(t.train->speed(), 6.0f);
    t.wheels[0]->setVelocity(glm::vec3(0.0f));
    t.wheels[0]->setAngularVelocity(glm::vec3(0.0f));
    world.steps(1);
    EXPECT_FLOAT_EQ(t.train->speed(), 0.0f);
    // Spin alone is enough to set the speed, without a matching linear velocity: 4 rad/s × 0.5 m =
    // 2 m/s.
    t.wheels[1]->setAngularVelocity({4.0f, 0.0f, 0.0f});
    world.steps(1);
    EXPECT_FLOAT_EQ(t.train->speed(), 4.0f * RailScene::kWheelRadius);
}

TEST(RailTrack, BodiesFollowACurveOnItsCentreLine) {
    RailScene world;
    const float radius = 25.0f;
    tl::RailPiece* curve =
        world.piece("Curve", testing_support::arc({0, 1, 0}, radius, 0.0f, 180.0f, 10.0f), true);
    TrainParts t = world.train("Train", *curve, 10.0f, 1, 3);
    // The front stands at 10 m and the locomotive 3 m behind it, so the tangent at 7 m is the
    // locomotive's own direction and the full 5 m/s counts along the track.
    t.loco->setVelocity(curve->tangentAt(7.0f) * 5.0f);
    for (int i = 0; i < 100; ++i) {
        world.steps(1);
        ASSERT_TRUE(t.train->isOnRails());
        const float front = t.train->distance();
        for (std::size_t w = 0; w < t.wheels.size(); ++w) {
            const glm::vec3 p = t.wheels[w]->transform().position();
            const glm::vec3 onLine = curve->positionAt(front - (1.0f + 2.0f * w));
            EXPECT_NEAR(glm::distance(p, onLine + glm::vec3(0, RailScene::kWheelRadius, 0)), 0.0f,
                        1e-3f);
            EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), radius, 0.03f);
            // Its axle points at the centre of the curve.
            const glm::vec3 axle = t.wheels[w]->transform().rotation() * glm::vec3(1, 0, 0);
            // The absolute value accepts an axle pointing either towards or away from the centre,
            // which lies at x = z = 0.
            EXPECT_NEAR(std::abs(glm::dot(axle, glm::normalize(glm::vec3(p.x, 0, p.z)))), 1.0f,
                        2e-3f);
        }
        EXPECT_NEAR(glm::dot(t.loco->velocity(), curve->tangentAt(front - 3.0f)), 5.0f, 1e-3f);
    }
    EXPECT_NEAR(t.train->distance(), 10.0f + 100 * 5.0f * kDriveStep, 1e-3f);
}

TEST(RailTrack, BadTrainsAreRefusedWithAReason) {
    RailScene world;
    tl::RailPiece* track = world.straight("Track", 0.0f, 10.0f);
    struct Case {
        float distance;
        int direction;
        float offset;
        const char* reason;
    };
    const Case cases[] = {
        {5.0f, 1, 6.0f, "the track behind it ends"},
        {11.0f, 1, 0.0f, "its distance must lie on the piece"},
        {5.0f, 0, 0.0f, "its direction must be 1 or -1"},
        {5.0f, 1, -1.0f, "needs an offset of 0 or more"},
    };
    for (const Case& c : cases) {
        // Built without wheels and left unplaced, so that the locomotive's offset can be changed
        // before the first placement. In the first case the front is at 5 m and the body 6 m
        // behind it, 1 m before the start of the piece.
        TrainParts t = world.train("T", *track, 0.0f, 1, 0, false);
        t.train->bodies[0].offset = c.offset;
        EXPECT_FALSE(t.train->place(*track, c.distance, c.direction)) << c.reason;
        // All cases write to the same log, so their reasons must stay distinct; otherwise an
        // earlier entry could satisfy a later check.
        EXPECT_TRUE(world.engine.log().hasContaining(tl::LogLevel::Error, c.reason)) << c.reason;
        EXPECT_FALSE(t.train->isOnRails());
        EXPECT_FALSE(t.loco->isDriven());
    }
    TrainParts placed = world.train("Placed", *track, 5.0f);
    EXPECT_FALSE(placed.train->place(*track, 50.0f, 1));
    EXPECT_TRUE(placed.train->isOnRails()) << "a refused move keeps the train where it was";
    EXPECT_FLOAT_EQ(placed.train->distance(), 5.0f);
}

} // namespace
