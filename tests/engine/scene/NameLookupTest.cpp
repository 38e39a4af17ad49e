// Finding objects by name through the scene's name index: the first active object of that name
// in creation order, following renames, deactivation, destroys and moves between scenes.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/GameObject.h"

namespace {

TEST(NameLookup, FindsTheFirstActiveObjectOfThatNameThroughEveryChange) {
    testing_support::World w;
    tl::GameObject* first = w.object("Signal");
    tl::GameObject* second = w.object("Signal");
    tl::GameObject* other = w.object("Other");
    EXPECT_EQ(w.engine.find("Signal"), first);

    first->setActive(false);
    EXPECT_EQ(w.engine.find("Signal"), second) << "inactive objects are passed over";
    first->setActive(true);

    // Now three objects carry the name. The renamed one was created last, so it ranks behind both
    // others whenever it got the name.
    other->setName("Signal");
    EXPECT_EQ(w.engine.find("Signal"), first) << "a renamed later object keeps its place";
    EXPECT_EQ(w.engine.find("Other"), nullptr);
    first->setName("Renamed");
    EXPECT_EQ(w.engine.find("Signal"), second);
    EXPECT_EQ(w.engine.find("Renamed"), first);

    // The destroy takes effect at the end of the frame, so a frame must run before the lookup can
    // pass on to the next object.
    w.engine.destroy(second);
    w.frames(1);
    EXPECT_EQ(w.engine.find("Signal"), other);

    // Must come before the load, which ends the old scene and the objects still in it. From there
    // on first and second may no longer be dereferenced; other stays valid.
    w.engine.dontDestroyOnLoad(other);
    w.engine.scenes().addScene("Next", [](tl::Scene& s) { s.createObject("Signal"); });
    w.engine.scenes().loadSceneNow("Next");
    tl::GameObject* fresh = w.engine.find("Signal");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, other) << "the loaded scene is searched before the survivors";
    // With the new scene's only match inactive, the search goes on to the survivor.
    fresh->setActive(false);
    EXPECT_EQ(w.engine.find("Signal"), other);
    EXPECT_EQ(w.engine.find("Renamed"), nullptr) << "gone with its scene";
}

} // namespace
