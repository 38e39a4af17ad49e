// Looking components up by type: the answers follow every change of the scene although the
// engine keeps them between lookups, and types extended outside Behaviour still match.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/GameObject.h"

namespace {

// A plain marker component: lookups by this type should return it and whatever derives from it.
struct Marker : tl::Behaviour<Marker> {};
// Behaviour takes the new type first and its base second, so a SpecialMarker is also a Marker and
// must turn up in lookups for either.
struct SpecialMarker : tl::Behaviour<SpecialMarker, Marker> {};
// Extends a concrete component without a Behaviour of its own.
struct PlainMarker : Marker {};
struct Other : tl::Behaviour<Other> {};

TEST(TypeLookup, FollowsAddsDestroysDeactivationAndSceneLoads) {
    testing_support::World w;
    tl::GameObject* a = w.object("A");
    a->addComponent<Marker>();
    EXPECT_EQ(w.engine.findObjectsOfType<Marker>().size(), 1u);

    tl::GameObject* b = w.object("B");
    auto* special = b->addComponent<SpecialMarker>();
    EXPECT_EQ(w.engine.findObjectsOfType<Marker>().size(), 2u) << "added after the last lookup";
    EXPECT_EQ(w.engine.findObjectOfType<SpecialMarker>(), special);

    b->setActive(false);
    EXPECT_EQ(w.engine.findObjectsOfType<Marker>().size(), 1u) << "inactive objects are not found";
    b->setActive(true);

    w.engine.destroy(a);
    w.frames(1);
    // One frame runs between destroy and this lookup. B is active again by now, so its special
    // marker is the single one left.
    EXPECT_EQ(w.engine.findObjectsOfType<Marker>(), std::vector<Marker*>{special});

    w.engine.scenes().addScene("Next", [](tl::Scene&) {});
    // No frame runs after this load, so the lookups below must already miss the marker that went
    // with the old scene.
    w.engine.scenes().loadSceneNow("Next");
    EXPECT_TRUE(w.engine.findObjectsOfType<Marker>().empty());
    EXPECT_EQ(w.engine.findObjectOfType<Marker>(), nullptr);
}

TEST(TypeLookup, MatchesTheWholeTypeChain) {
    testing_support::World w;
    tl::GameObject* o = w.object("O");
    auto* special = o->addComponent<SpecialMarker>();
    auto* plain = o->addComponent<PlainMarker>();
    o->addComponent<Other>();

    // Vector equality checks the order too: special was added before plain. Other has no Marker in
    // its chain and stays out.
    EXPECT_EQ(o->getComponents<Marker>(), (std::vector<Marker*>{special, plain}));
    EXPECT_EQ(o->getComponent<SpecialMarker>(), special);
    EXPECT_EQ(o->getComponent<PlainMarker>(), plain);
    // Two markers and one Other make three.
    EXPECT_EQ(o->getComponents<tl::Component>().size(), 3u);
    EXPECT_EQ(w.object("Empty")->getComponent<Marker>(), nullptr);
}

} // namespace

namespace {

TEST(SceneObjects, AChildMadeFromAnotherSceneLivesInItsParentsScene) {
    testing_support::World w;
    tl::GameObject* keeper = w.object("Keeper");
    w.engine.dontDestroyOnLoad(keeper);
    // The call goes to the world's scene, but the parent sits in the persistent one, and the
    // parent decides.
    tl::GameObject* child = w.scene().createObject("Child", keeper);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name(), "Child");
    EXPECT_EQ(&child->scene(), &w.engine.scenes().persistent());
    EXPECT_EQ(child->parent(), keeper);
}

} // namespace
