#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/Joint.h"

using testing_support::PhysicsScene;
using tl::ForceMode;
using tl::Rigidbody;
using tl::RigidbodyConstraints;

namespace {

constexpr float kDt = tl::Time::kFixedDeltaTime;

struct DragCase {
    float drag;
    float angularDrag;
    int steps;
};

class RigidbodyDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(RigidbodyDrag, VelocityShrinksByOneOverOnePlusDragTimesStepEachStep) {
    const DragCase c = GetParam();
    PhysicsScene world;
    tl::GameObject* o = world.object("Body");
    auto* rb = o->addComponent<Rigidbody>([&](Rigidbody& r) {
        r.setUseGravity(false);
        r.setDrag(c.drag);
        r.setAngularDrag(c.angularDrag);
        r.setVelocity({10.0f, 0.0f, 0.0f});
        r.setAngularVelocity({0.0f, 3.0f, 0.0f});
    });
    world.steps(c.steps);

    double v = 10.0, w = 3.0, x = 0.0;
    for (int i = 0; i < c.steps; ++i) {
        v /= 1.0 + c.drag * kDt;
        w /= 1.0 + c.angularDrag * kDt;
        x += v * kDt;
    }
    EXPECT_NEAR(rb->velocity().x, v, 1e-4 * 10.0);
    EXPECT_NEAR(rb->angularVelocity().y, w, 1e-4 * 3.0);
    EXPECT_NEAR(o->transform().position().x, x, 1e-3);
    EXPECT_NEAR(o->transform().position().y, 0.0f, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, RigidbodyDrag,
                         ::testing::Values(DragCase{0.0f, 0.0f, 10}, DragCase{0.5f, 0.05f, 50},
                                           DragCase{4.0f, 0.8f, 100}, DragCase{10.0f, 10.0f, 25}));

TEST(Rigidbody, FallsUnderGravityWithSemiImplicitSteps) {
    PhysicsScene world;
    tl::GameObject* falling = world.ball("Falling", {0.0f, 10.0f, 0.0f}, 0.5f);
    auto* rb = falling->addComponent<Rigidbody>();
    tl::GameObject* floating = world.ball("Floating", {5.0f, 10.0f, 0.0f}, 0.5f);
    floating->addComponent<Rigidbody>([](Rigidbody& r) { r.setUseGravity(false); });

    world.steps(50);
    // v_k = -g k dt, y = y0 - g dt² (1 + ... + 50).
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(falling->transform().position().y, 10.0f - 9.81f * kDt * kDt * (50 * 51 / 2),
                1e-3f);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 10.0f);
    EXPECT_EQ(world.physics().gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
}

TEST(Rigidbody, ForceModesScaleByMassAndStepAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected; // Δv along x from 2 units on a 4 kg body in one step
    };
    const Case cases[] = {{ForceMode::Force, 2.0f / 4.0f * kDt},
                          {ForceMode::Acceleration, 2.0f * kDt},
                          {ForceMode::Impulse, 2.0f / 4.0f},
                          {ForceMode::VelocityChange, 2.0f}};
    for (const Case& c : cases) {
        PhysicsScene world;
        tl::GameObject* o = world.object("Body");
        // Turned a quarter about y: its own +z is the world's +x.
        o->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        auto* rb = o->addComponent<Rigidbody>([](Rigidbody& r) {
            r.setUseGravity(false);
            r.setMass(4.0f);
        });
        rb->addRelativeForce(0.0f, 0.0f, 2.0f, c.mode);
        world.steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        world.steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f) << "forces last one step only";
    }
}

TEST(Rigidbody, RelativeTorqueSpinsAboutTheBodysOwnAxisUpToTheLimit) {
    PhysicsScene world;
    tl::GameObject* o = world.ball("Wheel", {0.0f, 0.0f, 0.0f}, 0.5f);
    o->transform().setEulerAngles({0.0f, 90.0f, 0.0f}); // own x is the world's -z
    auto* rb = o->addComponent<Rigidbody>([](Rigidbody& r) {
        r.setUseGravity(false);
        r.setAngularDrag(0.0f);
        r.setMaxAngularVelocity(50.0f);
    });
    rb->addRelativeTorque(1.0f, 0.0f, 0.0f);
    world.steps(1);
    // Solid ball: I = 2/5 m r² = 0.1, so one step of 1 N·m gives 0.2 rad/s about world -z.
    EXPECT_NEAR(rb->angularVelocity().z, -0.2f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-5f);

    for (int i = 0; i < 400; ++i) {
        rb->addRelativeTorque(1.0f, 0.0f, 0.0f);
        world.steps(1);
    }
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 50.0f, 1e-3f);
}

TEST(Rigidbody, FrozenAxesStayStill) {
    PhysicsScene world;
    tl::GameObject* o = world.ball("Body", {0.0f, 5.0f, 0.0f}, 0.5f);
    auto* rb = o->addComponent<Rigidbody>([](Rigidbody& r) {
        r.setConstraints(RigidbodyConstraints::FreezePositionY |
                         RigidbodyConstraints::FreezeRotation);
    });
    rb->addForce(3.0f, 0.0f, 0.0f, ForceMode::VelocityChange);
    rb->addTorque(0.0f, 5.0f, 0.0f, ForceMode::VelocityChange);
    world.steps(10);
    EXPECT_FLOAT_EQ(o->transform().position().y, 5.0f);
    EXPECT_NEAR(o->transform().position().x, 3.0f * kDt * 10, 1e-4f);
    EXPECT_EQ(rb->angularVelocity(), glm::vec3(0.0f));

    rb->setConstraints(RigidbodyConstraints::None);
    world.steps(5);
    EXPECT_LT(o->transform().position().y, 5.0f) << "released, it falls";
}

TEST(Rigidbody, InvalidSettingsAreRefusedWithAnErrorAndKept) {
    PhysicsScene world;
    tl::GameObject* o = world.object("Body");
    auto* rb = o->addComponent<Rigidbody>([](Rigidbody& r) { r.setMass(-1.0f); }); // before awake
    EXPECT_TRUE(world.engine.log().hasContaining(tl::LogLevel::Error,
                                                 "Rigidbody on 'Body': mass must be above 0"));
    rb->setDrag(std::nanf(""));
    rb->setVelocity({INFINITY, 0.0f, 0.0f});
    EXPECT_EQ(rb->mass(), 1.0f);
    EXPECT_EQ(rb->drag(), 0.0f);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(world.engine.log().hasContaining(tl::LogLevel::Error, "drag must be 0 or more"));
}

TEST(Rigidbody, AddedAtRunTimeTakesItsObjectsAndChildrensCollidersAlong) {
    PhysicsScene world;
    world.box("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    tl::GameObject* crate = world.box("Crate", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // A child collider reaching 1 m below the crate: the crate must come to rest on it.
    world.box("Foot", {0.0f, 1.75f, 0.0f}, {0.5f, 1.5f, 0.5f}, false, crate);
    world.steps(20);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 3.0f) << "static until it has a body";

    crate->addComponent<Rigidbody>();
    world.steps(150);
    // Resting on the foot's bottom (2 m below the crate's centre), within Bullet's margins.
    EXPECT_NEAR(crate->transform().position().y, 2.0f, 0.05f);
    EXPECT_EQ(world.physics().bodyCount(), 1u);
}

TEST(Rigidbody, ASecondBodyOnOneObjectTakesNoPart) {
    PhysicsScene world;
    tl::GameObject* o = world.box("Barrier", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    o->addComponent<Rigidbody>([](Rigidbody& r) { r.setIsKinematic(true); });
    o->addComponent<Rigidbody>(); // as a crash handler might, not knowing one is there
    world.steps(10);
    EXPECT_TRUE(
        world.engine.log().hasContaining(tl::LogLevel::Error, "'Barrier' already has a Rigidbody"));
    EXPECT_EQ(world.physics().bodyCount(), 1u);
    EXPECT_FLOAT_EQ(o->transform().position().y, 1.0f);
}

TEST(Rigidbody, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    PhysicsScene world;
    tl::GameObject* pusher = world.box("Pusher", {-2.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto* kinematic = pusher->addComponent<Rigidbody>([](Rigidbody& r) { r.setIsKinematic(true); });
    tl::GameObject* crate = world.box("Crate", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    crate->addComponent<Rigidbody>([](Rigidbody& r) { r.setUseGravity(false); });
    for (int i = 0; i < 50; ++i) {
        pusher->transform().translate({0.05f, 0.0f, 0.0f}, tl::Space::World);
        world.steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-4f) << "never pushed back";
    EXPECT_NEAR(kinematic->velocity().x, 0.05f / kDt, 0.01f);
    EXPECT_GT(crate->transform().position().x, 0.9f);
}

TEST(Rigidbody, MovingADynamicBodysTransformTeleportsIt) {
    PhysicsScene world;
    tl::GameObject* o = world.ball("Body", {0.0f, 0.0f, 0.0f}, 0.5f);
    auto* rb = o->addComponent<Rigidbody>([](Rigidbody& r) { r.setUseGravity(false); });
    rb->setVelocity({1.0f, 0.0f, 0.0f});
    world.steps(1);
    o->transform().setPosition({10.0f, 0.0f, 0.0f});
    world.steps(1);
    EXPECT_NEAR(o->transform().position().x, 10.0f + kDt, 1e-5f);
}

TEST(Joints, FixedJointHoldsABodyToTheWorldAndHingeKeepsItsDistance) {
    PhysicsScene world;
    tl::GameObject* held = world.ball("Held", {0.0f, 5.0f, 0.0f}, 0.25f);
    held->addComponent<Rigidbody>();
    held->addComponent<tl::FixedJoint>();

    tl::GameObject* pendulum = world.ball("Pendulum", {2.0f, 5.0f, 0.0f}, 0.25f);
    pendulum->addComponent<Rigidbody>([](Rigidbody& r) { r.setAngularDrag(0.0f); });
    // Pivot 2 m to the body's -x, turning about z: the ball swings down in the x-y plane.
    pendulum->addComponent<tl::HingeJoint>([](tl::HingeJoint& j) {
        j.anchor = {-2.0f, 0.0f, 0.0f};
        j.axis = {0.0f, 0.0f, 1.0f};
    });
    float lowest = 5.0f;
    for (int i = 0; i < 60; ++i) {
        world.steps(1);
        const glm::vec3 p = pendulum->transform().position();
        EXPECT_NEAR(glm::distance(p, glm::vec3(0.0f, 5.0f, 0.0f)), 2.0f, 0.05f);
        EXPECT_NEAR(p.z, 0.0f, 1e-3f);
        lowest = std::min(lowest, p.y);
    }
    EXPECT_LT(lowest, 3.5f) << "it swings";
    EXPECT_NEAR(held->transform().position().y, 5.0f, 0.01f);

    tl::GameObject* loose = world.object("Loose");
    loose->addComponent<tl::FixedJoint>();
    world.steps(1);
    EXPECT_TRUE(world.engine.log().hasContaining(tl::LogLevel::Error,
                                                 "Joint on 'Loose' needs a Rigidbody"));
}

} // namespace
