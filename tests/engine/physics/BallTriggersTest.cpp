// Balls meet static box triggers through the physics' grid and a direct overlap test; with the
// grid off they meet through Bullet's pairs. Each case runs its scene both ways and must hear the
// same events in the same steps: straight passes, corners grazed where the box's margin rounds
// them, a free ball falling through onto a floor, a body with a ball and a box, a trigger moved
// and switched off while a ball is inside, layers that ignore each other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

using testing_support::Journal;
using testing_support::PhysicsScene;
using testing_support::record;
using tl::Rigidbody;

namespace {

struct Scene {
    PhysicsScene world;
    Journal journal;
    tl::GameObject* trigger = nullptr;
    tl::GameObject* mover = nullptr;
};

struct BallCase {
    const char* name;
    /// Builds the scene: a static box trigger and whatever meets it.
    std::function<void(Scene&)> build;
    /// Before step `step` (from 0).
    std::function<void(Scene&, int step)> act;
    int steps = 60;
    bool expectEvents = true;
};

void PrintTo(const BallCase& c, std::ostream* out) {
    *out << c.name;
}

tl::GameObject* boxTrigger(Scene& s, glm::vec3 at, glm::vec3 size, float turnDegrees) {
    tl::GameObject* t = s.world.box("Gate", at, size, true);
    t->transform().setRotation(glm::angleAxis(glm::radians(turnDegrees), glm::vec3(0, 1, 0)));
    record(t, s.journal, "gate");
    return t;
}

/// A kinematic cart at `from` with a ball of `radius` on a child.
tl::GameObject* ballCart(Scene& s, glm::vec3 from, float radius) {
    tl::GameObject* cart = s.world.object("Cart");
    cart->transform().setPosition(from);
    cart->addComponent<Rigidbody>([](Rigidbody& r) { r.setIsKinematic(true); });
    record(cart, s.journal, "cart");
    s.world.ball("Wheel", from, radius, cart);
    return cart;
}

/// A ball of 0.5 m that passes the corner (1, 1) of a 2 m box's top view at `gap` metres,
/// across the box's diagonal.
void cornerPass(Scene& s, float gap) {
    s.trigger = boxTrigger(s, {0, 0, 0}, {2, 2, 2}, 0.0f);
    const float out = 1.0f + gap / std::sqrt(2.0f);
    s.mover = ballCart(s, {out - 2.1213f, 0.0f, out + 2.1213f}, 0.5f);
}

void slide(Scene& s, glm::vec3 perStep) {
    s.mover->transform().translate(perStep, tl::Space::World);
}

std::vector<Journal> play(const BallCase& c, bool grid) {
    Scene s;
    s.world.physics().setBallTriggerIndex(grid);
    c.build(s);
    std::vector<Journal> bySteps;
    for (int step = 0; step < c.steps; ++step) {
        s.journal.clear();
        if (c.act) c.act(s, step);
        s.world.steps(1);
        bySteps.push_back(s.journal);
    }
    return bySteps;
}

const BallCase kCases[] = {
    {"StraightThroughATurnedBox",
     [](Scene& s) {
         s.trigger = boxTrigger(s, {0, 0, 0}, {2, 2, 6}, 30.0f);
         s.mover = ballCart(s, {-4, 0.3f, 0.2f}, 0.5f);
     },
     [](Scene& s, int) {
         slide(s, {0.13f, 0, 0});
     }},
    // A box of 2 m has its edges rounded by its margin (0.04 m): a ball of 0.5 m passing its
    // corner at 0.49 m meets the box but not the rounded one, which is what counts; at 0.47 m
    // it meets both.
    {"PassingARoundedCorner", [](Scene& s) { cornerPass(s, 0.49f); },
     [](Scene& s, int) {
         slide(s, {0.05f, 0, -0.05f});
     },
     90, false},
    {"ClippingARoundedCorner", [](Scene& s) { cornerPass(s, 0.47f); },
     [](Scene& s, int) {
         slide(s, {0.05f, 0, -0.05f});
     },
     90},
    {"AFreeBallFallsThroughOntoAFloor",
     [](Scene& s) {
         s.trigger = boxTrigger(s, {0, 2, 0}, {3, 1, 3}, 10.0f);
         s.world.box("Floor", {0, -0.5f, 0}, {10, 1, 10});
         s.mover = s.world.ball("Ball", {0.3f, 5, 0}, 0.4f);
         s.mover->addComponent<Rigidbody>();
         record(s.mover, s.journal, "ball");
     },
     nullptr, 120},
    {"ABodyWithABallAndABox",
     [](Scene& s) {
         s.trigger = boxTrigger(s, {0, 0, 0}, {2, 2, 2}, 45.0f);
         s.mover = ballCart(s, {-4, 0, 0}, 0.5f);
         s.world.box("Bumper", {-3, 0.9f, 0}, {0.4f, 0.4f, 0.4f}, false, s.mover);
     },
     [](Scene& s, int) {
         slide(s, {0.11f, 0, 0});
     }},
    {"ATriggerMovedThenSwitchedOffWithABallInside",
     [](Scene& s) {
         s.trigger = boxTrigger(s, {0, 0, 0}, {3, 2, 3}, 0.0f);
         s.mover = ballCart(s, {-3, 0, 0}, 0.5f);
     },
     [](Scene& s, int step) {
         if (step < 30) slide(s, {0.1f, 0, 0});
         if (step == 20) s.trigger->transform().translate({1.0f, 0, 0}, tl::Space::World);
         if (step == 35) s.trigger->getComponent<tl::BoxCollider>()->setEnabled(false);
         if (step == 40) s.trigger->getComponent<tl::BoxCollider>()->setEnabled(true);
         if (step >= 45) slide(s, {0.2f, 0, 0});
     }},
    {"LayersThatIgnoreEachOther",
     [](Scene& s) {
         s.world.physics().ignoreLayerCollision(3, 4);
         s.trigger = boxTrigger(s, {0, 0, 0}, {2, 2, 2}, 0.0f);
         s.trigger->setLayer(3);
         s.mover = ballCart(s, {-3, 0, 0}, 0.5f);
         s.mover->children().front()->setLayer(4);
     },
     [](Scene& s, int) {
         slide(s, {0.1f, 0, 0});
     },
     60, false},
};

class BallTriggers : public ::testing::TestWithParam<BallCase> {};

TEST_P(BallTriggers, TheGridHearsWhatBulletHears) {
    const BallCase& c = GetParam();
    const std::vector<Journal> grid = play(c, true);
    const std::vector<Journal> bullet = play(c, false);
    std::size_t events = 0;
    for (std::size_t step = 0; step < grid.size(); ++step) {
        EXPECT_EQ(grid[step], bullet[step]) << "step " << step;
        events += bullet[step].size();
    }
    if (c.expectEvents)
        EXPECT_GT(events, 0u);
    else
        EXPECT_EQ(events, 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, BallTriggers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
