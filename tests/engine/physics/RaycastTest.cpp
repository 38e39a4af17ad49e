#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Ray.h"

using testing_support::PhysicsScene;

namespace {

// Three walls across the +z axis at z = 5 (layer 0), 10 (layer 3, a body's child) and 15, and
// a trigger at z = 2.
struct Walls : ::testing::Test {
    PhysicsScene world;
    void SetUp() override {
        world.box("Near", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 1.0f});
        tl::GameObject* carrier = world.object("Carrier");
        carrier->transform().setPosition({0.0f, 0.0f, 10.0f});
        carrier->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) { r.setIsKinematic(true); });
        world.box("Middle", {0.0f, 0.0f, 10.0f}, {4.0f, 4.0f, 1.0f}, false, carrier)->setLayer(3);
        world.box("Far", {0.0f, 0.0f, 15.0f}, {4.0f, 4.0f, 1.0f});
        world.box("Zone", {0.0f, 0.0f, 2.0f}, {4.0f, 4.0f, 1.0f}, true);
    }
    std::string hitName(std::uint32_t mask, tl::QueryTriggers triggers = tl::QueryTriggers::Ignore,
                        float reach = 100.0f) {
        tl::RaycastHit hit;
        if (!world.physics().raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, reach, mask, hit,
                                     triggers))
            return "";
        return hit.collider->gameObject().name();
    }
};

TEST_F(Walls, NearestHitWithinReachOnTheMasksLayers) {
    tl::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 3.0f}, 100.0f,
                                        tl::kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), nullptr);

    struct Case {
        std::uint32_t mask;
        tl::QueryTriggers triggers;
        float reach;
        const char* expected;
    };
    const Case cases[] = {
        {tl::kAllLayers, tl::QueryTriggers::Collide, 100.0f, "Zone"},
        {~1u, tl::QueryTriggers::Ignore, 100.0f, "Middle"}, // layer 0 left out
        {1u, tl::QueryTriggers::Ignore, 100.0f, "Near"},
        {1u << 3, tl::QueryTriggers::Ignore, 100.0f, "Middle"},
        {~1u & ~(1u << 3), tl::QueryTriggers::Ignore, 100.0f, ""},
        {tl::kAllLayers, tl::QueryTriggers::Ignore, 4.0f, ""}, // short of the first wall
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitName(c.mask, c.triggers, c.reach), c.expected) << c.mask;
}

TEST_F(Walls, QueriesSeeCollidersWhereTheyAreNowAndSkipDisabledOnes) {
    tl::GameObject* near = world.engine.find("Near");
    near->transform().setPosition({0.0f, 0.0f, 7.0f}); // no physics step in between
    tl::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f,
                                        tl::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

    near->getComponent<tl::BoxCollider>()->setEnabled(false);
    ASSERT_TRUE(world.physics().raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f,
                                        tl::kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Middle");
    EXPECT_EQ(hit.rigidbody(), world.engine.find("Carrier")->getComponent<tl::Rigidbody>());

    EXPECT_FALSE(world.physics().raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 100.0f,
                                         tl::kAllLayers, hit));
    EXPECT_TRUE(world.engine.log().hasContaining(tl::LogLevel::Error, "direction not zero"));
}

TEST_F(Walls, BoundsHoldTheCollidersWhereTheyAreNow) {
    // A static wall, a body's child and a trigger; the wall moved since the last step.
    world.engine.find("Near")->transform().setPosition({0.0f, 0.0f, 7.0f});
    struct Case {
        const char* name;
        glm::vec3 centre;
    };
    const Case cases[] = {{"Near", {0, 0, 7}}, {"Middle", {0, 0, 10}}, {"Zone", {0, 0, 2}}};
    for (const Case& c : cases) {
        glm::vec3 lo, hi;
        ASSERT_TRUE(world.physics().worldBounds(
            *world.engine.find(c.name)->getComponent<tl::BoxCollider>(), lo, hi))
            << c.name;
        // The box's own extent, and no more than Bullet's margin around it.
        const glm::vec3 half(2.0f, 2.0f, 0.5f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(lo[axis], c.centre[axis] - half[axis] + 1e-4f) << c.name;
            EXPECT_GE(lo[axis], c.centre[axis] - half[axis] - 0.1f) << c.name;
            EXPECT_GE(hi[axis], c.centre[axis] + half[axis] - 1e-4f) << c.name;
            EXPECT_LE(hi[axis], c.centre[axis] + half[axis] + 0.1f) << c.name;
        }
    }
    tl::BoxCollider* off = world.engine.find("Far")->getComponent<tl::BoxCollider>();
    off->setEnabled(false);
    glm::vec3 lo, hi;
    EXPECT_FALSE(world.physics().worldBounds(*off, lo, hi));
}

TEST(ScreenRay, ThroughTheCentreCornersAndEdgesOfTheView) {
    tl::CameraView camera;
    camera.position = {1.0f, 2.0f, 3.0f};
    camera.rotation =
        glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)); // looks along +x
    camera.verticalFieldOfView = 90.0f;
    camera.aspect = 2.0f;
    camera.nearClip = 0.5f;
    const glm::vec2 screen(200.0f, 100.0f);

    const tl::Ray centre = tl::screenPointToRay(camera, {100.0f, 50.0f}, screen);
    EXPECT_NEAR(centre.direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(centre.origin, glm::vec3(1.5f, 2.0f, 3.0f)), 0.0f, 1e-5f);

    // Top edge, middle: 45° up. Bottom-left corner: tan 45° × aspect to the left, 45° down.
    const tl::Ray top = tl::screenPointToRay(camera, {100.0f, 100.0f}, screen);
    EXPECT_NEAR(top.direction.y, std::sqrt(0.5f), 1e-5f);
    const tl::Ray corner = tl::screenPointToRay(camera, {0.0f, 0.0f}, screen);
    const glm::vec3 expected =
        glm::normalize(glm::vec3(1.0f, -1.0f, 2.0f)); // camera's left is world +z
    EXPECT_NEAR(glm::distance(corner.direction, expected), 0.0f, 1e-5f);

    const tl::Ray degenerate = tl::screenPointToRay(camera, {0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_NEAR(degenerate.direction.x, 1.0f, 1e-5f);
}

} // namespace
