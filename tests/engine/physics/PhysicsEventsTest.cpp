#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

// Index of this file:
// [SECTION] Triggers
// [SECTION] Collisions
// [SECTION] Layers and late changes

using testing_support::Journal;
using testing_support::PhysicsScene;
using testing_support::record;
using tl::Rigidbody;

namespace {

std::size_t countOf(const Journal& j, const std::string& entry) {
    return static_cast<std::size_t>(std::count(j.begin(), j.end(), entry));
}

// [SECTION] Triggers

// A kinematic body whose collider sits on a child, moved 0.25 m a step along x through a static
// trigger 1 m wide at the origin.
struct TriggerPass : ::testing::Test {
    PhysicsScene world;
    Journal journal;
    tl::GameObject* gate = nullptr;
    tl::GameObject* cart = nullptr;
    tl::GameObject* probe = nullptr;

    void SetUp() override {
        gate = world.box("Gate", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
        record(gate, journal, "gate");
        cart = world.object("Cart");
        cart->transform().setPosition({-2.0f, 0.0f, 0.0f});
        cart->addComponent<Rigidbody>([](Rigidbody& r) { r.setIsKinematic(true); });
        record(cart, journal, "cart");
        probe = world.box("Probe", {-2.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f}, false, cart);
        record(probe, journal, "probe");
    }
    /// Moves one step; returns what the step delivered.
    Journal advance() {
        journal.clear();
        cart->transform().translate({0.25f, 0.0f, 0.0f}, tl::Space::World);
        world.steps(1);
        return journal;
    }
};

TEST_F(TriggerPass, EnterStayExitReachTheTriggerTheColliderAndItsBodyInTheRightSteps) {
    std::vector<Journal> byStep;
    for (int i = 0; i < 16; ++i)
        byStep.push_back(advance());
    // The probe (0.2 m wide, at x = -2 + 0.25 k after step k) overlaps the gate (x in
    // [-0.5, 0.5]) after steps 6 to 10. The pair is (gate, probe) by creation index: the gate
    // hears first, then the probe and the body it belongs to.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(byStep[i].empty()) << "step " << i + 1;
    EXPECT_EQ(byStep[5], (Journal{"gate:TriggerEnter:Probe", "probe:TriggerEnter:Gate",
                                  "cart:TriggerEnter:Gate"}));
    for (int i = 6; i < 10; ++i)
        EXPECT_EQ(byStep[i], (Journal{"gate:TriggerStay:Probe", "probe:TriggerStay:Gate",
                                      "cart:TriggerStay:Gate"}))
            << "step " << i + 1;
    EXPECT_EQ(byStep[10], (Journal{"gate:TriggerExit:Probe", "probe:TriggerExit:Gate",
                                   "cart:TriggerExit:Gate"}));
    for (int i = 11; i < 16; ++i)
        EXPECT_TRUE(byStep[i].empty()) << "step " << i + 1;
}

TEST_F(TriggerPass, ADeactivatedOrDisabledColliderLeavesWithoutAnExit) {
    for (int i = 0; i < 7; ++i)
        advance();
    ASSERT_EQ(countOf(journal, "gate:TriggerStay:Probe"), 1u);

    probe->setActive(false);
    EXPECT_TRUE(advance().empty());

    probe->setActive(true);
    EXPECT_EQ(countOf(advance(), "gate:TriggerEnter:Probe"), 1u) << "back inside: a new entry";

    gate->getComponent<tl::BoxCollider>()->setEnabled(false);
    EXPECT_TRUE(advance().empty());
    EXPECT_EQ(world.physics().colliderCount(), 1u);
}

TEST_F(TriggerPass, AHandlerThatSwitchesTheOtherSideOffEndsTheEventThere) {
    // Like a checkpoint: the first object told deactivates the other one.
    struct Switcher : tl::Behaviour<Switcher> {
        void onTriggerEnter(tl::Collider& other) override { other.gameObject().setActive(false); }
    };
    gate->addComponent<Switcher>();
    Journal delivered;
    for (int i = 0; i < 8 && delivered.empty(); ++i)
        delivered = advance();
    // The gate hears of it first (lower creation index), switches the probe off: the probe
    // and the cart get nothing, and nothing follows.
    EXPECT_EQ(delivered, Journal{"gate:TriggerEnter:Probe"});
    EXPECT_TRUE(advance().empty());
}

TEST(PhysicsEvents, TriggersNeedRealOverlapNotJustBounds) {
    PhysicsScene world;
    Journal journal;
    // Two balls whose bounding boxes overlap at the corner but whose spheres do not.
    tl::GameObject* zone = world.ball("Zone", {0.0f, 0.0f, 0.0f}, 1.0f);
    zone->getComponent<tl::SphereCollider>()->isTrigger = true;
    record(zone, journal, "zone");
    tl::GameObject* visitor = world.ball("Visitor", {1.5f, 1.5f, 0.0f}, 0.5f);
    visitor->addComponent<Rigidbody>([](Rigidbody& r) { r.setIsKinematic(true); });
    world.steps(3);
    EXPECT_TRUE(journal.empty());
    visitor->transform().setPosition({1.2f, 0.0f, 0.0f});
    world.steps(1);
    EXPECT_EQ(journal, Journal{"zone:TriggerEnter:Visitor"});
}

// [SECTION] Collisions

TEST(PhysicsEvents, CollisionEnterCarriesContactPointsOnBothSides) {
    PhysicsScene world;
    Journal journal;
    tl::GameObject* ground = world.box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    ground->setTag("Ground");
    auto* groundSide = record(ground, journal, "ground");
    tl::GameObject* ball = world.ball("Ball", {0.0f, 2.0f, 0.0f}, 0.5f);
    ball->addComponent<Rigidbody>();
    auto* ballSide = record(ball, journal, "ball");

    int enterStep = -1;
    for (int i = 0; i < 60 && enterStep < 0; ++i) {
        world.steps(1);
        if (countOf(journal, "ball:CollisionEnter:Ground")) enterStep = i;
    }
    ASSERT_GE(enterStep, 0);
    EXPECT_EQ(countOf(journal, "ground:CollisionEnter:Ball"), 1u);
    ASSERT_FALSE(ballSide->lastContacts.empty());
    const tl::ContactPoint& c = ballSide->lastContacts.front();
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f) << "pushes the ball up, away from the ground";
    EXPECT_LE(c.separation, tl::PhysicsWorld::kContactOffset);
    EXPECT_EQ(c.thisCollider, ball->getComponent<tl::SphereCollider>());
    EXPECT_EQ(ballSide->lastCollisionObject, "Ground");
    EXPECT_GT(ballSide->lastRelativeVelocity.y, 3.0f)
        << "the ground rises towards the falling ball";
    ASSERT_FALSE(groundSide->lastContacts.empty());
    EXPECT_NEAR(groundSide->lastContacts.front().normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(groundSide->lastCollisionObject, "Ball");

    journal.clear();
    world.steps(200);
    EXPECT_EQ(countOf(journal, "ball:CollisionStay:Ground"), 200u)
        << "resting stays in touch, no flicker";
    EXPECT_EQ(journal.size(), 400u);

    journal.clear();
    ball->transform().setPosition({0.0f, 3.0f, 0.0f});
    world.steps(1);
    EXPECT_EQ(journal, (Journal{"ground:CollisionExit:Ball", "ball:CollisionExit:Ground"}));
}

TEST(PhysicsEvents, KinematicAgainstStaticReportsNothingButDrivenBodiesMeetEverything) {
    PhysicsScene world;
    Journal journal;
    world.box("Wall", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    world.box("Gate", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, true);
    tl::GameObject* rail = world.box("Rail", {0.0f, -0.6f, 0.0f}, {1.0f, 0.2f, 20.0f});
    rail->getComponent<tl::BoxCollider>()->isRail = true;
    const auto mover = [&](const std::string& name, float x, bool driven) {
        tl::GameObject* o = world.box(name, {x, 0.0f, -1.0f}, {0.8f, 1.0f, 0.8f});
        o->addComponent<Rigidbody>([&](Rigidbody& r) {
            r.setIsKinematic(!driven);
            r.setDriven(driven);
        });
        record(o, journal, name);
        return o;
    };
    tl::GameObject* plain = mover("Plain", 0.0f, false);
    tl::GameObject* driven = mover("Driven", 0.2f, true);
    tl::GameObject* other = mover("Other", -0.2f, true);
    for (int i = 0; i < 30; ++i) {
        for (tl::GameObject* o : {plain, driven, other}) {
            auto* rb = o->getComponent<Rigidbody>();
            const glm::vec3 p = o->transform().position() + glm::vec3(0.0f, 0.0f, 0.25f);
            if (rb->isDriven())
                rb->drive(p, glm::quat(1, 0, 0, 0), {0.0f, 0.0f, 12.5f}, glm::vec3(0.0f));
            else
                o->transform().setPosition(p);
        }
        world.steps(1);
    }
    EXPECT_EQ(countOf(journal, "Plain:CollisionEnter:Wall"), 0u);
    EXPECT_EQ(countOf(journal, "Driven:CollisionEnter:Wall"), 1u);
    EXPECT_EQ(countOf(journal, "Driven:CollisionEnter:Other"), 1u);
    EXPECT_EQ(countOf(journal, "Other:CollisionEnter:Driven"), 1u);
    EXPECT_EQ(countOf(journal, "Plain:CollisionEnter:Driven"), 1u)
        << "a driven body reports like a dynamic one";
    EXPECT_EQ(countOf(journal, "Plain:TriggerEnter:Gate"), 1u);
    EXPECT_EQ(countOf(journal, "Driven:TriggerEnter:Gate"), 1u);
    EXPECT_EQ(countOf(journal, "Driven:CollisionEnter:Rail"), 0u) << "rails carry driven bodies";
}

TEST(PhysicsEvents, SameGroupBodiesNeverMeet) {
    PhysicsScene world;
    Journal journal;
    const int group = world.physics().newCollisionGroup();
    for (const char* name : {"Front", "Back"}) {
        tl::GameObject* o = world.box(name, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        o->addComponent<Rigidbody>([&](Rigidbody& r) {
            r.setUseGravity(false);
            r.setCollisionGroup(group);
        });
        record(o, journal, name);
    }
    world.steps(5);
    EXPECT_TRUE(journal.empty());
}

// [SECTION] Layers and late changes

TEST(PhysicsLayers, IgnoredLayersNeitherTouchNorTrigger) {
    PhysicsScene world;
    Journal journal;
    tl::PhysicsWorld& physics = world.physics();
    EXPECT_FALSE(physics.getIgnoreLayerCollision(8, 9));
    physics.ignoreLayerCollision(9, 8);
    EXPECT_TRUE(physics.getIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(physics.getIgnoreLayerCollision(8, 8));

    tl::GameObject* ground = world.box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    ground->setLayer(9);
    tl::GameObject* zone = world.box("Zone", {0.0f, -3.0f, 0.0f}, {10.0f, 1.0f, 10.0f}, true);
    zone->setLayer(9);
    record(zone, journal, "zone");
    tl::GameObject* crate = world.box("Crate", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    crate->setLayer(8);
    crate->addComponent<Rigidbody>();
    record(crate, journal, "crate");
    // A second, on a layer that meets 9, lands.
    tl::GameObject* lander = world.box("Lander", {3.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    lander->addComponent<Rigidbody>();

    world.steps(60);
    EXPECT_LT(crate->transform().position().y, -3.0f) << "fell through the ground and the zone";
    EXPECT_NEAR(lander->transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(journal.empty());

    physics.ignoreLayerCollision(8, 9, false);
    crate->transform().setPosition({0.0f, -3.0f, 0.0f});
    world.steps(1);
    EXPECT_EQ(countOf(journal, "zone:TriggerEnter:Crate"), 1u)
        << "the matrix change reaches pairs already overlapping";

    physics.ignoreLayerCollision(40, 1);
    EXPECT_TRUE(world.engine.log().hasContaining(tl::LogLevel::Error, "layers are 0..31"));
}

TEST(PhysicsLayers, EachColliderOfACompoundBodyKeepsItsOwnLayer) {
    PhysicsScene world;
    world.physics().ignoreLayerCollision(0, 8);
    world.box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    tl::GameObject* body = world.box("Body", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    body->setLayer(8); // passes through the ground
    tl::GameObject* leg =
        world.box("Leg", {0.0f, 1.5f, 0.0f}, {0.2f, 2.0f, 0.2f}, false, body); // layer 0: stands
    (void)leg;
    body->addComponent<Rigidbody>(
        [](Rigidbody& r) { r.setConstraints(tl::RigidbodyConstraints::FreezeRotation); });
    world.steps(100);
    // Resting on the leg's foot, 2.5 m below the body's centre; the body's own box passes.
    EXPECT_NEAR(body->transform().position().y, 2.5f, 0.05f);
}

} // namespace

TEST(PhysicsEvents, AStaticTriggerChangedAfterItWasTakenInIsSeenAtTheNextStep) {
    // A still kinematic probe at x = 5, on layer 8; a static trigger is brought over it.
    using Change = void (*)(tl::GameObject & holder, tl::GameObject & zone, tl::GameObject & post);
    struct Case {
        const char* how;
        float startX; // where the trigger starts (under a holder at the origin)
        int layer;    // its starting layer; 10 does not meet 8
        Change change;
    };
    const Case cases[] = {
        {"its parent moves", 0.0f, 0,
         [](tl::GameObject& holder, tl::GameObject&, tl::GameObject&) {
             holder.transform().setPosition({5.0f, 0.0f, 0.0f});
         }},
        {"it moves", 0.0f, 0,
         [](tl::GameObject&, tl::GameObject& zone, tl::GameObject&) {
             zone.transform().translate({5.0f, 0.0f, 0.0f}, tl::Space::World);
         }},
        {"it gets a parent standing at the probe", 0.0f, 0,
         [](tl::GameObject&, tl::GameObject& zone, tl::GameObject& post) {
             zone.transform().setParent(&post.transform(), false);
         }},
        {"its layer starts meeting the probe's", 5.0f, 10,
         [](tl::GameObject&, tl::GameObject& zone, tl::GameObject&) { zone.setLayer(9); }},
        {"its shape is changed and marked", 0.0f, 0,
         [](tl::GameObject&, tl::GameObject& zone, tl::GameObject&) {
             auto* box = zone.getComponent<tl::BoxCollider>();
             box->center = {5.0f, 0.0f, 0.0f};
             box->markChanged();
         }},
    };
    for (const Case& c : cases) {
        PhysicsScene world;
        Journal journal;
        world.physics().ignoreLayerCollision(8, 10);
        tl::GameObject* holder = world.object("Holder");
        tl::GameObject* post = world.object("Post");
        post->transform().setPosition({5.0f, 0.0f, 0.0f});
        tl::GameObject* zone =
            world.box("Zone", {c.startX, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true, holder);
        zone->setLayer(c.layer);
        record(zone, journal, "zone");
        tl::GameObject* probe = world.box("Probe", {5.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
        probe->setLayer(8);
        probe->addComponent<Rigidbody>([](Rigidbody& r) { r.setIsKinematic(true); });
        world.steps(3);
        EXPECT_TRUE(journal.empty()) << c.how;
        c.change(*holder, *zone, *post);
        world.steps(1);
        EXPECT_EQ(journal, Journal{"zone:TriggerEnter:Probe"}) << c.how;
    }
}
