#include <gtest/gtest.h>

#include "EngineFixture.h"

using testing_support::Journal;
using testing_support::World;

namespace {

// Writes every hook it receives, with its own label, into a shared journal.
class Recorder : public tl::Behaviour<Recorder> {
  public:
    Journal* journal = nullptr;
    std::string label;
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

  private:
    void note(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};

Recorder* addRecorder(tl::GameObject* o, Journal& j, std::string label) {
    return o->addComponent<Recorder>([&](Recorder& r) {
        r.journal = &j;
        r.label = std::move(label);
    });
}

} // namespace

TEST(Lifecycle, SceneObjectsWakeTogetherThenStartBeforeTheirFirstFrame) {
    Journal j;
    tl::Engine engine;
    engine.scenes().addScene("S", [&](tl::Scene& s) {
        addRecorder(s.createObject("A"), j, "A");
        addRecorder(s.createObject("B"), j, "B");
    });
    engine.scenes().loadSceneNow("S");
    EXPECT_EQ(j, (Journal{"A:awake", "A:enable", "B:awake", "B:enable"}));
    j.clear();
    engine.step(0.02);
    // Start comes first, fixed steps next, late phase only after every update.
    EXPECT_EQ(j, (Journal{"A:start", "B:start", "A:fixed", "B:fixed", "A:update", "B:update",
                          "A:late", "B:late"}));
    j.clear();
    engine.step(0.02);
    EXPECT_EQ(std::count(j.begin(), j.end(), "A:start"), 0);
}

TEST(Lifecycle, FixedStepsFollowGameTimeNotFrames) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    addRecorder(w.object("A"), j, "A");
    w.frames(1, 0.05); // 0.05 s holds two 0.02 s steps
    EXPECT_EQ(std::count(j.begin(), j.end(), "A:fixed"), 2);
    j.clear();
    w.engine.time().setTimeScale(0.0f);
    w.frames(10, 0.05);
    EXPECT_EQ(std::count(j.begin(), j.end(), "A:fixed"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "A:update"), 10);
}

TEST(Lifecycle, ActivationFollowsTheHierarchy) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    tl::GameObject* parent = w.object("Parent");
    tl::GameObject* child = w.object("Child", parent);
    parent->setActive(false);
    addRecorder(child, j, "C");
    EXPECT_TRUE(j.empty()) << "an object under an inactive parent must not wake";
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->setActive(true);
    EXPECT_EQ(j, (Journal{"C:awake", "C:enable"}));
    j.clear();
    w.frames(1);
    EXPECT_EQ(j.front(), "C:start");

    j.clear();
    parent->setActive(false);
    EXPECT_EQ(j, (Journal{"C:disable"}));
    j.clear();
    w.frames(3);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(w.engine.find("Child"), nullptr) << "find sees active objects only";

    parent->setActive(true);
    EXPECT_EQ(j, (Journal{"C:enable"})) << "awake and start happen once";
}

TEST(Lifecycle, DisabledComponentSleepsButItsObjectStaysActive) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    Recorder* r = addRecorder(w.object("A"), j, "A");
    w.frames(1);
    j.clear();
    r->setEnabled(false);
    w.frames(2);
    EXPECT_EQ(j, (Journal{"A:disable"}));
    j.clear();
    r->setEnabled(true);
    EXPECT_EQ(j, (Journal{"A:enable"}));
}

TEST(Lifecycle, DestroyIsCarriedOutAtTheEndOfTheFrame) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    tl::GameObject* parent = w.object("P");
    addRecorder(parent, j, "P");
    addRecorder(w.object("C", parent), j, "C");
    w.frames(1);
    tl::Ref<tl::GameObject> ref(parent);
    j.clear();
    w.engine.destroy(parent);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    w.frames(1);
    EXPECT_FALSE(ref);
    // The doomed objects still ran their last frame, then were disabled and destroyed.
    EXPECT_EQ(j, (Journal{"P:fixed", "C:fixed", "P:update", "C:update", "P:late", "C:late",
                          "P:disable", "C:disable", "P:destroy", "C:destroy"}));
    EXPECT_EQ(w.scene().objects().size(), 0u);
}

TEST(Lifecycle, DelayedDestroyWaitsInGameTime) {
    World w;
    tl::Ref<tl::GameObject> ref(w.object("A"));
    w.engine.destroy(ref.get(), 0.5f);
    w.run(0.4);
    EXPECT_TRUE(ref);
    w.run(0.2);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    struct Spawner : tl::Behaviour<Spawner> {
        Journal* journal = nullptr;
        bool spawned = false;
        void update() override {
            if (spawned) return;
            spawned = true;
            addRecorder(gameObject().scene().createObject("New"), *journal, "N");
        }
    };
    w.object("S")->addComponent<Spawner>([&](Spawner& s) { s.journal = &j; });
    w.frames(1);
    EXPECT_EQ(j, (Journal{"N:awake", "N:enable"}));
    j.clear();
    w.frames(1);
    EXPECT_EQ(j.front(), "N:start");
}

TEST(Lifecycle, AThrowingComponentIsLoggedAndTheFrameGoesOn) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    struct Faulty : tl::Behaviour<Faulty> {
        void update() override { throw std::runtime_error("boom"); }
    };
    w.object("F")->addComponent<Faulty>();
    addRecorder(w.object("A"), j, "A");
    w.frames(1);
    EXPECT_NE(std::find(j.begin(), j.end(), "A:late"), j.end());
    EXPECT_TRUE(w.engine.log().hasContaining(tl::LogLevel::Error, "boom"));
    const auto& thrown = w.engine.exceptions().throwers();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_TRUE(thrown[0].type.ends_with("::Faulty")) << thrown[0].type;
    EXPECT_EQ(thrown[0].count, 1);
    EXPECT_EQ(thrown[0].firstMessage, "boom");
    w.engine.exceptions().clear();
}
