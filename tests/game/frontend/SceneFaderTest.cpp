/*
 * Checks that one fader outlives scene loads and that its fades run on engine time. FadeIn(false)
 * goes to opaque and FadeIn(true) to clear, each in about 0.8 seconds, which is where the expected
 * alphas come from. Tests reach the fader through its static instance, which is set once a scene
 * containing one has loaded.
 */
#include <gtest/gtest.h>

#include "content/MenuScenes.h"
#include "engine/scene/Engine.h"
#include "game/frontend/SceneFader.h"
#include "game/level/TrainController.h"

namespace {

// Both scenes build a fader, so going from one to the other creates the duplicate that has to
// remove itself.
struct TwoPages {
    TwoPages() {
        for (const char* name : {"Menu", "TrainSelection"})
            engine.scenes().addScene(name, [](tl::Scene& s) { content::buildSceneFader(s); });
        engine.scenes().loadSceneNow("Menu");
        engine.step(1.0 / 60);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose a step.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            engine.step(1.0 / 60);
    }
    std::size_t faders() { return engine.findObjectsOfType<game::SceneFader>().size(); }
    tl::Engine engine;
};

TEST(SceneFader, ALaterCopyRemovesItselfAndFadesGoOnThroughTheFirst) {
    TwoPages run;
    game::SceneFader* first = game::SceneFader::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->alpha(), 0.0f) << "clear until a page fades";

    first->FadeIn(false);
    run.engine.scenes().loadScene("TrainSelection");
    run.run(0.1);
    EXPECT_EQ(game::SceneFader::instance, first);
    EXPECT_EQ(run.faders(), 1u);
    // With the 0.1 seconds before it this makes 0.9, past the end of a 0.8 second fade.
    run.run(0.8);
    EXPECT_FLOAT_EQ(first->alpha(), 1.0f) << "the fade went on across the load";

    game::SceneFader::instance->FadeIn(true);
    run.run(0.4);
    EXPECT_NEAR(first->alpha(), 0.5f, 0.03f) << "linear";
    run.run(0.45);
    EXPECT_FLOAT_EQ(first->alpha(), 0.0f);
}

TEST(SceneFader, ANewFadeReplacesOneStillRunning) {
    TwoPages run;
    game::SceneFader& fader = *game::SceneFader::instance;
    fader.FadeIn(false);
    run.run(0.4);
    fader.FadeIn(true);
    run.run(0.2);
    // The old fade had reached about 0.5. The new one starts again at 1 and loses 0.2 / 0.8 =
    // 0.25, whereas carrying on from 0.5 would give 0.25.
    EXPECT_NEAR(fader.alpha(), 0.75f, 0.03f) << "the new fade starts from opaque";
    run.run(0.7);
    EXPECT_FLOAT_EQ(fader.alpha(), 0.0f) << "the replaced fade does not finish afterwards";
}

TEST(SceneFader, ALevelFadesItselfInWhenItStarts) {
    tl::Engine engine;
    engine.scenes().addScene("Loading", [](tl::Scene& s) { content::buildSceneFader(s); });
    engine.scenes().addScene("Level1", [](tl::Scene& s) {
        s.createObject("GameManager")->addComponent<game::TrainController>();
    });
    engine.scenes().loadSceneNow("Loading");
    game::SceneFader& fader = *game::SceneFader::instance;
    fader.FadeIn(false);
    for (int i = 0; i < 60; ++i)
        engine.step(1.0 / 60);
    ASSERT_FLOAT_EQ(fader.alpha(), 1.0f);
    // Level1 holds only a controller and the test never asks for a fade to clear, so the change in
    // alpha must come from the level's start. After 24 steps, 0.4 seconds, it is halfway.
    engine.scenes().loadSceneNow("Level1");
    for (int i = 0; i < 24; ++i)
        engine.step(1.0 / 60);
    EXPECT_NEAR(fader.alpha(), 0.5f, 0.03f);
}

} // namespace
