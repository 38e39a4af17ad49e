/*
 * Checks how parented objects work out and keep their world placement, how objects are found by
 * name, tag and path, and how a hierarchy is copied. Tests that need objects build a small tree in
 * a World of their own, so no scene state passes between them. The two kept-placement tests run a
 * table of ChainStep over one TransformChain, so every change builds on those before it and is
 * followed by a read of the leaf. The copy tests use Counter to see which hooks ran and whether a
 * copied reference points into the copy.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "EngineFixture.h"
#include "engine/scene/CloneMap.h"

using testing_support::World;

namespace {

// The tolerance is absolute and per axis: one axis off by eps or more fails the whole comparison.
bool nearlyEqual(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

struct Counter : tl::Behaviour<Counter> {
    int awakes = 0, updates = 0;
    // Without the remap below, a copy's buddy would still point at the original's child.
    tl::Ref<tl::GameObject> buddy; // points inside the copied hierarchy
    void awake() override { ++awakes; }
    void update() override { ++updates; }
    void remapReferences(const tl::CloneMap& map) override { map.remap(buddy); }
};

// Root > Middle > Leaf, and Other beside them: the chain on which the world placements a
// transform keeps are checked, one change at a time.
struct TransformChain {
    // Must stay the first member: the initializers below call w.object, and members are
    // initialized in declaration order. For the same reason root comes before middle and middle
    // before leaf.
    World w;
    tl::GameObject* root = w.object("Root");
    tl::GameObject* middle = w.object("Middle", root);
    tl::GameObject* leaf = w.object("Leaf", middle);
    tl::GameObject* other = w.object("Other");
};

// One change to the chain and what the leaf must then show (its place or its forward).
struct ChainStep {
    const char* what;
    // A plain function pointer, so the lambdas in the tables can't capture; all they touch comes
    // in through the chain.
    void (*change)(TransformChain&);
    glm::vec3 leaf;
};

// Takes forward (+Z) to +X; applied twice it gives the half turn that faces -Z.
const glm::quat kQuarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

} // namespace

TEST(Transform, WorldPlacementComposesThroughParents) {
    World w;
    tl::GameObject* parent = w.object("P");
    tl::GameObject* child = w.object("C", parent);
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    child->transform().setLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+Z) to +X; the parent's scale doubles the offset.
    EXPECT_TRUE(nearlyEqual(child->transform().position(), {12, 0, 0}));
    EXPECT_TRUE(nearlyEqual(child->transform().forward(), {1, 0, 0}));

    // Setting a world position solves for the local one: (10,5,0) less the parent's (10,0,0) is
    // (0,5,0), the yaw leaves Y alone, and dividing by scale 2 gives 2.5.
    child->transform().setPosition({10, 5, 0});
    EXPECT_TRUE(nearlyEqual(child->transform().localPosition(), {0, 2.5f, 0}));
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 370, 0}, {-20, 0, 0}, {0, 180, 90}};
    // Angles come back within one turn and not negative: 370 returns as 10 and -20 as 340. The
    // tolerance is looser here because the trip through a quaternion loses precision in degrees.
    const glm::vec3 expected[] = {{0, 0, 0}, {30, 45, 60}, {10, 10, 0}, {340, 0, 0}, {0, 180, 90}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const glm::vec3 back = tl::Transform::eulerFromQuat(tl::Transform::quatFromEuler(cases[i]));
        EXPECT_TRUE(nearlyEqual(back, expected[i], 1e-2f))
            << "case " << i << ": " << back.x << " " << back.y << " " << back.z;
    }
}

TEST(Transform, DetachKeepsTheWorldPlacement) {
    World w;
    tl::GameObject* parent = w.object("P");
    tl::GameObject* child = w.object("C", parent);
    parent->transform().setPosition({1, 2, 3});
    parent->transform().setEulerAngles({0, 45, 0});
    child->transform().setLocalPosition({0, 0, 4});
    const glm::vec3 before = child->transform().position();
    const glm::quat rot = child->transform().rotation();
    child->transform().setParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(nearlyEqual(child->transform().position(), before));
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1; only
    // its size tells whether the two agree.
    EXPECT_NEAR(std::abs(glm::dot(child->transform().rotation(), rot)), 1.0f, 1e-5f);
}

TEST(Transform, KeptWorldMatricesFollowEveryMoveAboveThem) {
    // World matrices are kept between asks: each change below must be seen at the next ask.
    const ChainStep steps[] = {
        {"the leaf was placed",
         [](TransformChain& c) {
             c.leaf->transform().setLocalPosition({0, 0, 1});
         },
         {0, 0, 1}},
        {"the root moved",
         [](TransformChain& c) {
             // The middle still sits at its parent's origin, so the leaf shows the root's 5 on X
             // plus its own 1 on Z.
             c.root->transform().setLocalPosition({5, 0, 0});
         },
         {5, 0, 1}},
        {"the middle turned",
         [](TransformChain& c) { c.middle->transform().setLocalRotation(kQuarterTurn); },
         {6, 0, 0}},
        {"the root grew",
         [](TransformChain& c) {
             // Scale stretches the offset from the root but not the root's own position: 5 + 2 * 1
             // = 7.
             c.root->transform().setLocalScale({2, 2, 2});
         },
         {7, 0, 0}},
        {"the middle changed parents",
         [](TransformChain& c) {
             c.other->transform().setPosition({0, 10, 0});
             // With false the middle keeps its local values rather than its world placement. The
             // quarter turn stays, the old root's scale no longer counts, and the leaf lands at
             // (0,10,0) + (1,0,0).
             c.middle->transform().setParent(&c.other->transform(), false);
         },
         {1, 10, 0}},
    };
    TransformChain c;
    // The order of the table matters, since the chain is not rebuilt between steps. Reading after
    // every change also gives the next step an already computed matrix that it has to make stale.
    for (const ChainStep& step : steps) {
        step.change(c);
        EXPECT_TRUE(nearlyEqual(glm::vec3(c.leaf->transform().localToWorldMatrix()[3]), step.leaf))
            << step.what;
    }
}

TEST(Transform, KeptWorldRotationsFollowEveryTurnAboveThem) {
    // Rotations are kept apart from the matrices: a leaf asked only for its rotation must see
    // each turn above it, also through a middle whose matrix was never asked for.
    const ChainStep steps[] = {
        {"as built", [](TransformChain&) {}, {0, 0, 1}},
        {"the root turned",
         [](TransformChain& c) { c.root->transform().setLocalRotation(kQuarterTurn); },
         {1, 0, 0}},
        {"the middle turned back in the world",
         [](TransformChain& c) { c.middle->transform().setRotation(glm::quat(1, 0, 0, 0)); },
         {0, 0, 1}},
        {"the leaf turned itself",
         [](TransformChain& c) {
             // The middle faces +Z in the world at this point, so the leaf's own 90 degrees of yaw
             // alone turns it to +X.
             c.leaf->transform().rotate({0, 90, 0});
         },
         {1, 0, 0}},
        {"the middle changed parents",
         [](TransformChain& c) {
             c.other->transform().setLocalRotation(kQuarterTurn * kQuarterTurn);
             // The middle's local turn is -90, left from undoing the root's turn, and the leaf's
             // is +90. They cancel, so only the new parent's 180 shows and forward is -Z.
             c.middle->transform().setParent(&c.other->transform(), false);
         },
         {0, 0, -1}},
        {"the old parent no longer turns it",
         [](TransformChain& c) { c.root->transform().setLocalRotation(glm::quat(1, 0, 0, 0)); },
         {0, 0, -1}},
    };
    TransformChain c;
    for (const ChainStep& step : steps) {
        step.change(c);
        EXPECT_TRUE(nearlyEqual(c.leaf->transform().forward(), step.leaf)) << step.what;
    }
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    World w;
    tl::Transform& t = w.object("Cam")->transform();
    t.setPosition({0, 0, 0});
    // The target lies straight behind the default forward, a half turn, where a shortest-arc
    // rotation has no unique axis.
    t.lookAt({0, 0, -5});
    EXPECT_TRUE(nearlyEqual(t.forward(), {0, 0, -1}));
    t.lookAt({3, 0, 0});
    EXPECT_TRUE(nearlyEqual(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(nearlyEqual(t.up(), {0, 1, 0}));
}

TEST(Hierarchy, FindByNameTagAndPath) {
    World w;
    tl::GameObject* trains = w.object("PlayerTrains");
    tl::GameObject* loco = w.object("Loco", trains);
    tl::GameObject* collider = w.object("EngineCollider", loco);
    collider->setTag("Player");
    EXPECT_EQ(w.engine.find("EngineCollider"), collider);
    EXPECT_EQ(w.engine.findWithTag("Player"), collider);
    EXPECT_EQ(trains->transform().find("Loco/EngineCollider"), &collider->transform());
    // Only the parent is switched off. The collider's own flag is untouched, yet both engine-wide
    // lookups lose it because they go by the state of the whole chain.
    loco->setActive(false);
    EXPECT_EQ(w.engine.find("EngineCollider"), nullptr);
    EXPECT_EQ(w.engine.findWithTag("Player"), nullptr);
    EXPECT_EQ(trains->transform().find("Loco/EngineCollider"), &collider->transform())
        << "a path lookup finds inactive children too";
}

TEST(Hierarchy, ComponentsInChildrenRespectActivation) {
    World w;
    tl::GameObject* root = w.object("Root");
    w.object("A", root)->addComponent<Counter>();
    tl::GameObject* b = w.object("B", root);
    b->addComponent<Counter>();
    b->setActive(false);
    EXPECT_EQ(root->getComponentsInChildren<Counter>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<Counter>(true).size(), 2u);
}

TEST(Copies, CopyBringsChildrenComponentsAndRemappedReferences) {
    World w;
    tl::GameObject* original = w.object("Train");
    tl::GameObject* wheel = w.object("Wheel", original);
    original->transform().setPosition({5, 0, 0});
    // The reference is set in the initializer and points at a child of the object to be copied,
    // which is the case remapReferences has to handle.
    original->addComponent<Counter>([&](Counter& c) { c.buddy = wheel; });
    w.frames(2);

    tl::GameObject* copy = w.engine.instantiate(*original);
    ASSERT_EQ(copy->children().size(), 1u);
    Counter* c = copy->getComponent<Counter>();
    ASSERT_NE(c, nullptr);
    // Field values are copied; the copy then wakes on its own.
    EXPECT_EQ(c->awakes, 2);
    // Two frames ran before the copy was made, so it starts from 2 and not from 0; the next frame
    // takes both counters to 3.
    EXPECT_EQ(c->updates, 2);
    w.frames(1);
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(original->getComponent<Counter>()->updates, 3);
    EXPECT_EQ(c->buddy.get(), copy->children()[0]) << "the reference follows the copy";
    EXPECT_TRUE(nearlyEqual(copy->transform().position(), {5, 0, 0}));
}

TEST(Copies, CopyOfAnInactiveObjectRunsNothingUntilActivated) {
    World w;
    tl::GameObject* prefab = w.object("Prefab");
    // Deactivated before the component is added, so the prefab's own Counter never wakes.
    // Otherwise the copy would inherit an awake count of 1 and the checks for 0 and 1 below would
    // fail.
    prefab->setActive(false);
    prefab->addComponent<Counter>();
    tl::GameObject* copy = w.engine.instantiate(*prefab);
    w.frames(3);
    Counter* c = copy->getComponent<Counter>();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(c->awakes, 0);
    EXPECT_EQ(c->updates, 0);
    copy->setActive(true);
    w.frames(2);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->updates, 2);
}
