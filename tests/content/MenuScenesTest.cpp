// The scene flow through the menu and the loading page, with empty stand-ins for the garage and
// the levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameSounds.h"
#include "content/MenuScenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/BGSoundManager.h"
#include "game/frontend/Loading.h"
#include "game/frontend/Menu.h"
#include "game/frontend/SceneFader.h"

namespace {

// The loading page's target before any test or page wrote it.
const std::string kLevelToGOAtStart = game::Loading::LevelToGO;

// The two-way choice in the constructor decides where the menu leads: with the preference unset
// the flow ends in Level0, with "true" it ends in TrainSelection. The three target scenes are
// built by empty lambdas, so reaching one has no effects beyond the change of scene.
struct Flow {
    explicit Flow(bool tutorialDone) {
        if (tutorialDone) engine.prefs().setString(game::keys::IsgameStarted, "true");
        auto& scenes = engine.scenes();
        scenes.addScene("Menu", content::buildMenuScene);
        scenes.addScene("Loading", content::buildLoadingScene);
        for (const char* page : {"TrainSelection", "Level0", "Level3"})
            scenes.addScene(page, [](tl::Scene&) {});
        // The callback keeps this, so a Flow has to stay where it was constructed. A copy would go
        // on recording into the first object's list.
        scenes.onSceneLoaded([this](tl::Scene& s) { visited.push_back(s.name()); });
    }
    // The list is set after the load, not before, so that the opening scene stands in it once,
    // whatever the callback pushed meanwhile.
    void open(const std::string& scene) {
        engine.scenes().loadSceneNow(scene);
        visited = {scene};
    }
    // Time moves only through these steps of 1/60 s, which makes every frame count in the tests
    // repeatable: 110 frames are about 1.83 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0 / 60);
    }
    std::string scene() { return engine.scenes().active().name(); }
    game::Loading* loading() { return engine.findObjectOfType<game::Loading>(); }

    tl::Engine engine;
    std::vector<std::string> visited;
};

using SceneVisits = std::vector<std::string>;

TEST(MenuFlow, ANewPlayerGoesThroughTheLoadingPageToTheTutorial) {
    Flow flow(false);
    flow.open("Menu");
    // The bar needs 101 frames from empty, which leaves 9 of the 110 for the menu to hand over to
    // the loading page.
    flow.frames(110);
    EXPECT_EQ(flow.visited, (SceneVisits{"Menu", "Loading", "Level0"}));
    // The target is a static that the menu has to write before the loading page reads it. It
    // outlives this engine, so later tests in the same process find what was left in it.
    EXPECT_EQ(game::Loading::LevelToGO, "Level0");
}

TEST(MenuFlow, ARetriedTutorialLeadsThroughTheMenuToTheGarageAndNeverBack) {
    Flow flow(false);
    flow.open("Level0");
    // Retrying the lost tutorial marks it done and opens the menu.
    flow.engine.prefs().setString(game::keys::IsgameStarted, "true");
    flow.engine.scenes().loadScene("Menu");
    // Three frames are far too few for the loading bar, so this also shows that the menu goes to
    // the garage directly.
    flow.frames(3);
    EXPECT_EQ(flow.visited, (SceneVisits{"Level0", "Menu", "TrainSelection"}));
    EXPECT_EQ(flow.scene(), "TrainSelection");

    flow.engine.scenes().loadScene("Menu");
    // 200 frames are more than the 101 of a full loading bar. A detour to the tutorial would
    // therefore have finished and would show as the last visit.
    flow.frames(200);
    EXPECT_EQ(flow.visited.back(), "TrainSelection") << "the menu still passes on to the garage";
}

TEST(MenuFlow, TheMenuStartsTheMenuMusicOnTheOneManager) {
    Flow flow(true);
    flow.open("TrainSelection");
    // The manager and the fader are built in the garage first, so that the ones the menu brings
    // along are the second copies.
    content::buildSoundManager(flow.engine.scenes().active(), false);
    content::buildSceneFader(flow.engine.scenes().active());
    // One step lets the new objects start before their instance pointers are noted for the
    // comparison below.
    flow.frames(1);
    game::BGSoundManager* manager = game::BGSoundManager::instance;
    game::SceneFader* fader = game::SceneFader::instance;
    flow.engine.scenes().loadScene("Menu");
    flow.frames(3);
    EXPECT_EQ(game::BGSoundManager::instance, manager) << "the menu's copy removed itself";
    EXPECT_EQ(game::SceneFader::instance, fader);
    // The pointer check alone would miss a second manager that stayed alive without taking over
    // the instance, so the objects are counted too.
    EXPECT_EQ(flow.engine.findObjectsOfType<game::BGSoundManager>().size(), 1u);
    tl::AudioSource* music = manager->musicSource();
    EXPECT_EQ(music->clip()->name(), "MenuMusic");
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(music->isPlaying());
}

TEST(MenuFlow, PlayFadesToBlackAndMovesOnASecondLater) {
    // A menu whose garage cannot be opened stays on screen, so its own buttons can be pressed.
    tl::Engine engine;
    engine.prefs().setString(game::keys::IsgameStarted, "true");
    engine.scenes().addScene("Menu", content::buildMenuScene);
    engine.scenes().loadSceneNow("Menu");
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0 / 60);
    };
    frames(1);
    ASSERT_EQ(engine.scenes().active().name(), "Menu");
    // The logged error proves that the menu did try to pass on and stayed only because the load
    // failed.
    EXPECT_TRUE(engine.log().hasContaining(tl::LogLevel::Error, "TrainSelection"));
    // Added only after the failed attempt, so that the next change to the garage can come from
    // Play alone.
    engine.scenes().addScene("TrainSelection", [](tl::Scene&) {});

    game::Menu& menu = *engine.findObjectOfType<game::Menu>();
    menu.Play();
    // 55 frames are about 0.92 s: the screen is already fully black, but the scene has not
    // changed. The 6 more below make 61 frames, about 1.02 s, just past the second.
    frames(55);
    EXPECT_EQ(engine.scenes().active().name(), "Menu");
    EXPECT_FLOAT_EQ(game::SceneFader::instance->alpha(), 1.0f);
    frames(6);
    EXPECT_EQ(engine.scenes().active().name(), "TrainSelection");
}

TEST(MenuFlow, TheMenuPageAnimatesInWhenItStays) {
    tl::Engine engine;
    engine.prefs().setString(game::keys::IsgameStarted, "true");
    engine.scenes().addScene("Menu", content::buildMenuScene);
    engine.scenes().loadSceneNow("Menu");
    auto run = [&](double seconds) {
        // Adding 0.5 rounds to the nearest frame, so an inexact product does not lose one: 2.1 s
        // gives 126 steps and 1.0 / 60 gives exactly 1.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            engine.step(1.0 / 60);
    };
    run(1.0 / 60);
    game::Menu& menu = *engine.findObjectOfType<game::Menu>();
    // These references hold only while the menu scene is up. With no garage in the build list, it
    // stays for the whole test.
    tl::GameObject& play = *menu.MenuButtons[0].get();
    tl::GameObject& mini = *menu.miniButtons[0].get();
    // Taken after the first frame, while the button is still displaced. Its resting height is
    // checked below as this value plus kButtonDrop.
    const float dropped = play.transform().localPosition().y;
    EXPECT_EQ(mini.transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(engine.log().count(tl::LogLevel::Info, "Scale"), menu.miniButtons.size());
    EXPECT_FALSE(menu.TitleSetup.get()->activeSelf());

    run(2.1);
    EXPECT_TRUE(menu.tweenDone);
    EXPECT_TRUE(menu.TitleSetup.get()->activeSelf());
    // The waits add up: the buttons are checked about 3.6 s after the first frame and the small
    // ones about 4.8 s after it.
    run(1.5);
    EXPECT_NEAR(play.transform().localPosition().y, dropped + game::Menu::kButtonDrop, 1e-3f);
    run(1.2);
    EXPECT_NEAR(mini.transform().localScale().x, 1.0f, 1e-3f);
}

struct LoadingStart {
    const char* name;
    int value;        // the page's progress when it starts
    int framesToOpen; // frames until the target is the active scene; 0: never
};

class LoadingStartTest : public testing::TestWithParam<LoadingStart> {};

// The page opens its target on the frame that finds the value at 100, and otherwise adds one. From
// 50, fifty frames reach 100 and the 51st opens the level; from 100 the first frame does. A start
// at 150 never equals 100, so the target stays closed.
TEST_P(LoadingStartTest, OpensItsTargetWhenTheBarReachesExactlyOneHundred) {
    const LoadingStart& c = GetParam();
    Flow flow(true);
    game::Loading::LevelToGO = "Level3";
    flow.open("Loading");
    // Set between the load and the first step, so the first frame already counts from the case's
    // own value.
    flow.loading()->value = c.value;
    int opened = 0;
    // The loop ends at the first frame that shows the target. The limit of 200 ends the case that
    // never opens, with opened still 0.
    for (int frame = 1; frame <= 200 && !opened; ++frame) {
        flow.frames(1);
        if (flow.scene() == "Level3") opened = frame;
    }
    EXPECT_EQ(opened, c.framesToOpen);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Values, LoadingStartTest,
                         testing::Values(LoadingStart{"Empty", 0, 101},
                                         LoadingStart{"Half", 50, 51}, LoadingStart{"Full", 100, 1},
                                         LoadingStart{"Over", 150, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadingPage, TheBarFillsOnePercentAFrameInRealTime) {
    Flow flow(true);
    game::Loading::LevelToGO = "Level3";
    flow.open("Loading");
    flow.engine.time().setTimeScale(0.0f); // a level's pause left behind does not hold the bar
    std::vector<float> fills;
    while (flow.scene() == "Loading" && fills.size() < 200) {
        flow.frames(1);
        // The page is looked up again after each step because it goes away with its scene. On the
        // 101st frame it is gone and nothing is pushed, which leaves 100 fills.
        if (game::Loading* page = flow.loading()) fills.push_back(page->Bar.get()->fillAmount());
    }
    ASSERT_EQ(fills.size(), 100u);
    EXPECT_FLOAT_EQ(fills.front(), 0.01f) << "1 % after the first step";
    EXPECT_FLOAT_EQ(fills.back(), 1.0f) << "full just before the level opens";
    for (std::size_t i = 0; i < fills.size(); ++i)
        ASSERT_NEAR(fills[i], 0.01f * static_cast<float>(i + 1), 1e-6f);
    EXPECT_EQ(flow.scene(), "Level3");
    EXPECT_EQ(flow.engine.log().count(tl::LogLevel::Info, "0start"), 1u);
    EXPECT_EQ(flow.engine.log().count(tl::LogLevel::Info, "99before"), 1u);
}

TEST(LoadingPage, WithoutAWriterItOpensTheMenu) {
    // The copy taken at program start is compared, since other tests overwrite the static itself.
    EXPECT_EQ(kLevelToGOAtStart, "Menu");
    Flow flow(true);
    flow.open("Loading");
    // 101 frames fill the bar and open the menu, and one more lets the menu pass on to the garage.
    flow.frames(102);
    EXPECT_EQ(flow.visited, (SceneVisits{"Loading", "Menu", "TrainSelection"}));
}

TEST(LoadingPage, ShowsATipOrTheTutorialNote) {
    // Each round builds a new Flow, so the preference of one case cannot reach the other.
    for (bool tutorialDone : {false, true}) {
        Flow flow(tutorialDone);
        game::Loading::LevelToGO = "Level3";
        flow.open("Loading");
        flow.frames(1);
        const std::string shown = flow.loading()->infotext.get()->text();
        if (!tutorialDone) {
            EXPECT_EQ(shown, game::Loading::kTutorialNote);
            continue;
        }
        // Which tip appears is left open, so any of the three passes.
        EXPECT_TRUE(shown == game::Loading::tip(0) || shown == game::Loading::tip(1) ||
                    shown == game::Loading::tip(2))
            << shown;
    }
}

} // namespace
