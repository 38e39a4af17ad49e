/*
 * Checks when scene loads take effect and what lives through them: objects moved out of their
 * scene, components that outlast it, and statics restored after the last engine. Scenes are
 * registered as builder functions, which run again on every load. A requested load waits for the
 * end of a step, while loadSceneNow acts at once. MusicBox and Scoreboard publish themselves
 * through static handles shared by the whole process, so each needs a way to become null again
 * before another test relies on it.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"

namespace {

// The game's singleton pattern: the newest copy takes the handle unless one survives already,
// in which case the newcomer destroys itself.
class MusicBox : public tl::Behaviour<MusicBox> {
  public:
    static inline MusicBox* instance = nullptr;
    int tunes = 0;
    void awake() override {
        if (instance && instance != this) {
            // The destroy is deferred, so this object still exists after the call. Returning here
            // keeps it from taking the handle or being made a survivor itself.
            engine().destroy(&gameObject());
            return;
        }
        instance = this;
        engine().dontDestroyOnLoad(&gameObject());
    }
    void onDestroy() override {
        // A rejected newcomer is destroyed too; without the comparison it would clear the handle
        // of the box that survived.
        if (instance == this) instance = nullptr;
    }
};

struct UpdateCounter : tl::Behaviour<UpdateCounter> {
    int updates = 0;
    void update() override { ++updates; }
};

void buildWithMusic(tl::Scene& s) {
    s.createObject("Music")->addComponent<MusicBox>();
    s.createObject("Local")->addComponent<UpdateCounter>();
}

} // namespace

TEST(SceneLoad, LoadsHappenAtTheEndOfTheFrameAndEndTheOldScene) {
    tl::Engine engine;
    engine.scenes().addScene("Menu", [](tl::Scene& s) { s.createObject("MenuThing"); });
    engine.scenes().addScene("Level1", [](tl::Scene& s) { s.createObject("Track"); });
    engine.scenes().loadSceneNow("Menu");
    tl::Ref<tl::GameObject> menuThing(engine.find("MenuThing"));

    // Build indices follow the order of addScene from 0: Menu is 0 and Level1 is 1.
    EXPECT_TRUE(engine.scenes().loadScene(1));
    EXPECT_EQ(engine.scenes().active().name(), "Menu") << "nothing changes before the frame ends";
    engine.step(0.02);
    EXPECT_EQ(engine.scenes().active().name(), "Level1");
    EXPECT_EQ(engine.scenes().active().buildIndex(), 1);
    EXPECT_FALSE(menuThing);
    EXPECT_NE(engine.find("Track"), nullptr);
}

TEST(SceneLoad, UnknownScenesChangeNothing) {
    tl::Engine engine;
    engine.scenes().addScene("Menu", [](tl::Scene&) {});
    engine.scenes().loadSceneNow("Menu");
    EXPECT_FALSE(engine.scenes().loadScene("Nowhere"));
    // Only index 0 exists here. A failed request queues nothing, so the step below leaves Menu
    // active.
    EXPECT_FALSE(engine.scenes().loadScene(7));
    engine.step(0.02);
    EXPECT_EQ(engine.scenes().active().name(), "Menu");
    EXPECT_TRUE(engine.log().hasContaining(tl::LogLevel::Error, "Nowhere"));
}

TEST(SceneLoad, SurvivorsOutliveLoadsAndASecondCopyDestroysItself) {
    tl::Engine engine;
    engine.scenes().addScene("A", buildWithMusic);
    engine.scenes().addScene("B", buildWithMusic);
    engine.scenes().loadSceneNow("A");
    MusicBox* first = MusicBox::instance;
    ASSERT_NE(first, nullptr);
    // A mark that a freshly built box, starting at 0, could not show.
    first->tunes = 7;

    engine.scenes().loadScene("B");
    engine.step(0.02);
    // The first step ends with the load of B, after its updates have run; the second gives B's
    // objects their one update. A's Local would have counted 2 by now.
    engine.step(0.02);
    EXPECT_EQ(MusicBox::instance, first);
    EXPECT_EQ(MusicBox::instance->tunes, 7);
    int musicObjects = 0;
    // Both scenes are counted, since a leftover newcomer could sit in the active one while the
    // survivor is in the persistent one.
    for (auto* s : {&engine.scenes().active(), &engine.scenes().persistent()})
        for (const auto& o : s->objects())
            if (o->name() == "Music") ++musicObjects;
    EXPECT_EQ(musicObjects, 1);
    EXPECT_NE(engine.find("Local"), nullptr);
    EXPECT_EQ(engine.find("Local")->getComponent<UpdateCounter>()->updates, 1)
        << "the local object is B's own";

    // Ends the survivors as well, and the box's onDestroy then clears the handle.
    engine.scenes().unloadAll();
    EXPECT_EQ(MusicBox::instance, nullptr);
}

namespace {
// Like a level's controller: the results scene reads it after the level has gone.
class Scoreboard : public tl::Behaviour<Scoreboard> {
  public:
    static inline Scoreboard* instance = nullptr;
    int points = 0;
    // Takes the handle unconditionally, unlike MusicBox, so the newest one wins.
    void awake() override { instance = this; }
    bool outlivesItsScene() const override { return true; }
};
// Null again once the engine has gone, as the game's own handles are.
const tl::KeptStatic keptScoreboard(Scoreboard::instance);
} // namespace

TEST(SceneLoad, AComponentThatOutlivesItsSceneStaysReadableUntilANewerOneReplacesIt) {
    tl::Engine engine;
    engine.scenes().addScene(
        "Level", [](tl::Scene& s) { s.createObject("GameManager")->addComponent<Scoreboard>(); });
    engine.scenes().addScene("Results", [](tl::Scene&) {});
    engine.scenes().loadSceneNow("Level");
    Scoreboard::instance->points = 42;
    engine.scenes().loadSceneNow("Results");
    ASSERT_NE(Scoreboard::instance, nullptr);
    EXPECT_EQ(Scoreboard::instance->points, 42);

    // Builds a new Scoreboard whose awake takes over the handle, so points read 0 instead of 42.
    // The load of Results after it shows that this newer one is now kept.
    engine.scenes().loadSceneNow("Level");
    EXPECT_EQ(Scoreboard::instance->points, 0);
    engine.scenes().loadSceneNow("Results");
    EXPECT_EQ(Scoreboard::instance->points, 0);
}

namespace {
int sharedValue = 7; // like a value the game's scenes share for the whole run
const tl::KeptStatic keptSharedValue(sharedValue);
} // namespace

TEST(SceneLoad, KeptStaticsStartAgainOnlyWhenTheLastEngineHasGone) {
    {
        tl::Engine first;
        {
            tl::Engine second;
            // Changed while two engines run. The inner one ends first and must leave the 8 alone;
            // only the end of the outer one brings back the 7.
            sharedValue = 8;
        }
        EXPECT_EQ(sharedValue, 8) << "an engine is still running";
    }
    EXPECT_EQ(sharedValue, 7);
}
