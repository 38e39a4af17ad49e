// Every page of the game drawn offscreen, each text measured against what lies under it: at
// least 4.5 : 1, the accessibility guideline for normal text. Pages with their pop-ups, one at
// a time, as the player meets them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "content/GarageScene.h"
#include "content/LevelBuilder.h"
#include "content/LevelTable.h"
#include "content/MapScene.h"
#include "content/MenuScenes.h"
#include "content/ResultScenes.h"
#include "content/RouteFile.h"
#include "content/ServiceObjects.h"
#include "content/TrainTable.h"
#include "content/UiKit.h"
#include "engine/base/Clock.h"
#include "engine/input/Input.h"
#include "engine/platform/GlWindow.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/GamesService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/ExitPopUp.h"
#include "game/frontend/LevelComplete.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/Loading.h"
#include "game/frontend/Menu.h"
#include "game/frontend/ObjectivePopUp.h"
#include "game/frontend/SettingsPage.h"
#include "game/level/TrainController.h"
#include "game/rewards/DailyBonusScript.h"
#include "game/rewards/DailyRewardNew1.h"
#include "game/rewards/FreeGiftCountDown.h"
#include "game/services/AdManager.h"
#include "game/services/CoinsAddedPopUp.h"
#include "game/services/LCMoreGames.h"
#include "game/services/MenuAdPage.h"
#include "game/services/RatePage.h"
#include "game/services/ServiceCalls.h"
#include "game/services/SharePage.h"
#include "game/services/WelcomeGiftPage.h"
#include "support/TextContrast.h"

// Index of this file:
// [SECTION] Fixture and the measure
// [SECTION] The front end's pages
// [SECTION] Services and a level

namespace {

namespace keys = game::keys;
constexpr double kReadable = 4.5;

// [SECTION] Fixture and the measure

class PageContrast : public ::testing::Test {
  protected:
    // Runs once for the whole suite, so the tests share one OpenGL context. Failure is only noted
    // here; SetUp turns it into a skip for each test.
    static void SetUpTestSuite() {
        // The last argument 0 keeps a value the caller has already set. Both variables have to be
        // in place before the window opens, as they steer how the context is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        tl::GlWindowOptions o;
        o.offscreen = true;
        o.width = o.height = 8;
        std::string error;
        // An empty s_noContext means success, so a failure without a message gets a text of its
        // own. Otherwise the tests would run without a context.
        if (!tl::GlWindow::open(o, error)) s_noContext = error.empty() ? "no context" : error;
    }
    void SetUp() override {
        // A skip in SetUp also leaves out the test body, so no test draws without a context.
        if (!s_noContext.empty())
            GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << s_noContext;
        auto clock = std::make_unique<tl::ManualClock>();
        // A fixed noon makes pages that depend on the date look the same on each run. The time is
        // set before the move, because clock is empty afterwards.
        clock->setLocal({2026, 5, 4, 12, 0, 0});
        engine.setClock(std::move(clock));
    }

    // Registers the scene, loads it at once and lets it run, so that fades and growing buttons are
    // done before the measure. Scenes registered earlier stay available, and a page can pass on to
    // them.
    void open(const std::string& name, std::function<void(tl::Scene&)> build, double seconds) {
        engine.scenes().addScene(name, std::move(build));
        engine.scenes().loadSceneNow(name);
        run(seconds);
    }
    void run(double seconds) {
        // Rounded to whole frames: 0.1 s makes 6 steps and 1.2 s makes 72.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            engine.step(1.0 / 60);
    }
    tl::GameObject* find(std::string_view name) { return game::findServiceObject(engine, name); }

    /// Every text of what is on the screen now is at least 4.5 : 1 against its background.
    void expectReadable(const std::string& page) {
        std::string error;
        const auto texts = testing_support::measureTextContrast(engine, error);
        // In a helper this leaves only the helper, so the test carries on with its next page after
        // a failed measure.
        ASSERT_TRUE(error.empty()) << page << ": " << error;
        // An empty result would find no faults and pass, so a page on which nothing was measured
        // counts as a failure.
        EXPECT_FALSE(texts.empty()) << page << ": no text measured";
        // The faults are gathered first and reported together, so one run names every text of the
        // page that is too faint. A ratio of exactly 4.5 passes.
        std::ostringstream faults;
        for (const auto& t : texts)
            if (t.ratio < kReadable)
                faults << "\n  " << t.object << " \"" << t.text << "\": " << t.ratio << " : 1";
        EXPECT_TRUE(faults.str().empty()) << page << ", texts below 4.5 : 1:" << faults.str();
    }

    tl::Engine engine;
    // Static, because the suite's set-up writes it before any fixture object exists.
    static inline std::string s_noContext;
};

// Checks the measure itself, on pairs whose contrast is known beforehand. Without it a measure
// that rated everything high would let every page pass.
TEST_F(PageContrast, TheMeasureTellsWhiteOnWhiteFromReadableText) {
    // Captions on buttons, as the pages make them, against the guideline's own figures.
    const struct {
        const char* name;
        glm::vec4 caption, button;
        // The bounds are inclusive and leave room for the drawn, smoothed glyphs. Black on white
        // is 1.05 / 0.05 = 21 by the guideline's formula, the highest ratio there is, so that
        // bound needs no margin above it.
        double low, high;
    } cases[] = {
        {"WhiteOnWhite", glm::vec4(1), glm::vec4(1), 1.0, 1.4},
        {"WhiteOnGo", glm::vec4(1), content::ui::palette::kGo, 4.5, 8.0},
        {"BlackOnWhite", glm::vec4(0, 0, 0, 1), glm::vec4(1), 12.0, 21.0},
        {"GoldOnDialog", content::ui::palette::kGold, content::ui::palette::kDialog, 7.0, 16.0},
    };
    // The builder refers to the local cases, which works because the scene is loaded before this
    // function returns.
    engine.scenes().addScene("Board", [&](tl::Scene& s) {
        tl::GameObject* canvas = content::ui::canvas(s, "Canvas");
        // The four buttons stand at 300, 150, 0 and -150. They are 100 high, so 50 units stay free
        // between them and no caption has a neighbouring button behind it.
        float y = 300;
        for (const auto& c : cases) {
            tl::Button* b = content::ui::button(s, canvas, c.name, {0.5f, 0.5f}, {0, y}, {400, 100},
                                                "button", "Caption 123");
            b->gameObject().getComponent<tl::Image>()->setColor(c.button);
            // The caption is the button's first child, which is where its colour has to be
            // changed; the button's own colour sits on its image.
            b->gameObject().children().front()->getComponent<tl::Text>()->setColor(c.caption);
            y -= 150;
        }
    });
    engine.scenes().loadSceneNow("Board");
    run(0.1);
    std::string error;
    const auto texts = testing_support::measureTextContrast(engine, error);
    // Results and cases are matched by position below, so the counts must agree before any index
    // is used. The captions must also come back in the order in which they were built.
    ASSERT_EQ(texts.size(), std::size(cases)) << error;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_GE(texts[i].ratio, cases[i].low) << cases[i].name;
        EXPECT_LE(texts[i].ratio, cases[i].high) << cases[i].name;
    }
}

// [SECTION] The front end's pages

TEST_F(PageContrast, MenuWithItsSettingsPanelAndTheQuitDialog) {
    engine.prefs().setString(keys::IsgameStarted, "true"); // the menu stays: no garage to go to
    open("Menu", content::buildMenuScene, 5.0);
    expectReadable("menu");
    engine.findObjectOfType<game::Menu>()->ShowSettings(true);
    run(0.1);
    expectReadable("menu settings");
    // The back key is pressed with the settings panel still open, and the wait that follows gives
    // the quit dialog time to appear.
    engine.system<tl::Input>().pressKey(tl::Key::Back);
    run(1.2);
    expectReadable("quit dialog");
}

TEST_F(PageContrast, Loading) {
    // No scene of this name is registered, so the loading page has nowhere to go while it is
    // measured. One second is 60 frames, which at one percent a frame leaves the bar short of its
    // end.
    game::Loading::LevelToGO = "Nowhere";
    open("Loading", content::buildLoadingScene, 1.0); // faded in, the bar part filled
    expectReadable("loading");
}

TEST_F(PageContrast, GarageWithItsBonusBoardAndSettings) {
    // The bonus board lies over the garage at first and is measured first. Claiming the bonus
    // clears it, and only then can the garage's own texts be measured.
    open("TrainSelection", content::buildTrainSelectionScene, 2.0);
    expectReadable("garage daily bonus");
    engine.findObjectOfType<game::DailyBonusScript>()->DailyFunction("ClaimBtn");
    run(2.5);
    expectReadable("garage");
    // The open page is remembered in a static that outlives each test's engine. Clearing it keeps
    // a page from an earlier test from counting as still open.
    game::SettingsPage::openPage = nullptr;
    engine.findObjectOfType<game::SettingsPage>()->Open();
    run(0.1);
    expectReadable("settings");
}

TEST_F(PageContrast, MapWithItsBoardsAndObjective) {
    // The flag has to be set before the map is built, or no gift would be waiting behind the
    // reward board.
    game::FreeGiftCountDown::FreeGiftWon = true;
    open("LevelSelection", content::buildLevelSelectionScene, 3.0);
    expectReadable("map reward board");
    // The pop-ups are cleared in the order in which they queue: board, gift, objective, and at
    // last the bare map. Each measure needs the one before it dismissed.
    engine.findObjectOfType<game::DailyRewardNew1>()->ClaimBtn();
    run(2.5);
    expectReadable("map free gift");
    engine.findObjectOfType<game::LevelSelection>()->ClaimFreeGift();
    run(1.0);
    expectReadable("map objective");
    engine.findObjectOfType<game::ObjectivePopUp>()->CloseObj();
    run(0.5);
    expectReadable("map");
}

TEST_F(PageContrast, ResultScreensWithTheirPopUps) {
    // Registered before the first page opens, so the loop at the end can load them by name.
    engine.scenes().addScene("LevelFail", content::buildLevelFailScene);
    engine.scenes().addScene("levelFailed", content::buildGroundFailScene);
    open("LevelComplete", content::buildLevelCompleteScene, 2.0);
    expectReadable("level complete");
    auto* complete = engine.findObjectOfType<game::LevelComplete>();
    // Both are made active at once, and the queue holds the rate pop-up back until the gift is
    // closed.
    complete->FreeGift.get()->setActive(true);
    complete->RatePanel.get()->setActive(true);
    run(1.5);
    expectReadable("level complete free gift");
    complete->CloseFreeGift();
    run(1.5);
    expectReadable("level complete rate pop-up");

    // The two names differ in more than case and belong to two separate scenes, each with its own
    // builder.
    for (const char* fail : {"LevelFail", "levelFailed"}) {
        engine.scenes().loadSceneNow(fail);
        run(2.0);
        expectReadable(fail);
    }
}

// [SECTION] Services and a level

TEST_F(PageContrast, ServicePagesAndTheSignInScreen) {
    // All service pages come from this one scene and are reached through their instance pointers,
    // which are set once it has run.
    open("Start", content::buildServiceObjects, 0.5);
    game::WelcomeGiftPage::instance->Open();
    run(1.0);
    expectReadable("welcome gift");
    // Each page is put away before the next one opens. The measure takes in all that is on the
    // screen, so a page left open would be mixed into the next result.
    game::WelcomeGiftPage::instance->gameObject().setActive(false);
    game::CoinsAddedPopUp::instance->Open(1000, game::RewardDescType::WatchVideo);
    run(3.5);
    expectReadable("coins added");
    game::CoinsAddedPopUp::instance->Close();
    game::RatePage::instance->Open();
    run(1.5);
    expectReadable("rate page");
    game::RatePage::instance->gameObject().setActive(false);
    game::SharePage::instance->Open();
    run(1.5);
    expectReadable("share page");
    game::SharePage::instance->gameObject().setActive(false);
    // The answer is of no interest here, so the callback is empty; the call is made to bring up
    // the sign-in screen.
    engine.system<tl::GamesService>().authenticate(false, [](bool) {});
    run(0.5);
    expectReadable("sign-in screen");
}

TEST_F(PageContrast, MenuAdvertisementAndMoreGamesOverTheMenu) {
    engine.prefs().setString(keys::IsgameStarted, "true"); // the menu stays: no garage to go to
    // Written before the service objects start, like the flag above, so that they find both when
    // the menu comes up.
    engine.prefs().setString(keys::IsGotWelcomeGift, "true");
    open("Start", content::buildServiceObjects, 0.5);
    engine.scenes().addScene("Menu", content::buildMenuScene);
    // The service objects outlive this change of scene: their instances are still used below, over
    // the menu.
    engine.scenes().loadSceneNow("Menu");
    run(2.0);
    // The games service asks for a sign-in first; the player declines.
    tl::GameObject* cancel = engine.find("Cancel");
    // Checks for null and for visibility before the click, which would otherwise go through a null
    // pointer.
    ASSERT_TRUE(cancel && cancel->activeInHierarchy()) << "the sign-in screen is up";
    cancel->getComponent<tl::Button>()->click();
    run(1.0);
    // White pictures, the worst an advertiser can send under white captions and icons.
    game::AdManager& hub = *game::AdManager::instance;
    // The picture goes to the hub first, SetMenuAdTexture then passes it to the page, and only
    // after that is the page shown.
    hub.menuAdImg = tl::Texture::solid(glm::vec4(1));
    game::MenuAdPage::instance->SetMenuAdTexture();
    game::MenuAdPage::instance->showMenuAd();
    run(3.5); // faded in, the close button grown
    // If the advertisement had not come up, the measure would read the plain menu and pass for the
    // wrong reason.
    ASSERT_TRUE(find("MenuAdPage")->activeInHierarchy());
    expectReadable("menu advertisement");
    // The white close icon lies beside the picture, on the shade, not over its corner.
    const tl::Rect picture = find("MenuAdImg")->getComponent<tl::RectTransform>()->screenRect();
    const tl::Rect close = find("MenuAdCloseBtn")->getComponent<tl::RectTransform>()->screenRect();
    // One of the three is enough: the button lies wholly past the right edge, or wholly outside
    // the picture's height at one end or the other. Edges that just touch count as apart.
    EXPECT_TRUE(close.min.x >= picture.max().x || close.max().y <= picture.min.y ||
                close.min.y >= picture.max().y)
        << "close button over the picture";
    game::MenuAdPage::instance->Close();

    // Pictures and links are two lists matched by index, so each round adds one to both. The 2
    // handed to CreateMGList is the number of entries made here.
    for (int i = 0; i < 2; ++i) {
        hub.MgImgList.push_back(tl::Texture::solid(glm::vec4(1)));
        hub.MgLinkToList.push_back("https://store.example/game" + std::to_string(i));
    }
    game::LCMoreGames::instance->CreateMGList(2);
    game::LCMoreGames::instance->Open();
    run(0.5);
    ASSERT_TRUE(find("LCMoreGames")->activeInHierarchy());
    expectReadable("more games");
}

TEST_F(PageContrast, PausePanelHelpPopUpsAndSettingsInALevel) {
    content::DataErrors errors;
    auto route = content::loadShippedRoute("Level1", errors);
    auto trains = content::loadShippedTrainTable(errors);
    auto table = content::loadShippedLevelTable(errors);
    // All three are checked before the scene is built, because the builder dereferences them. The
    // error text says which data failed to load.
    ASSERT_TRUE(route && trains && table) << errors.text();
    engine.prefs().setString(keys::IsgameStarted, "true");
    // The lambda holds the loaded data by reference. The scene is built inside open, while route,
    // table and trains are still alive.
    open(
        "Level1", [&](tl::Scene& s) { content::buildLevelScene(s, *route, &*table, *trains); },
        1.0);
    game::TrainController& level = *game::TrainController::instance;

    level.PauseGame(true);
    run(0.2);
    expectReadable("pause");
    game::SettingsPage::openPage = nullptr;
    engine.findObjectOfType<game::SettingsPage>()->Open();
    run(0.1);
    expectReadable("settings over the pause");
    engine.findObjectOfType<game::SettingsPage>()->Close();
    // The settings are closed and the pause is lifted first, so neither lies over the helps
    // measured next.
    level.PauseGame(false);

    // The list holds pointers to the level's own references, so each help is looked up when its
    // turn comes.
    for (tl::Ref<tl::GameObject>* help :
         {&level.AccelHelp, &level.SwipeHelp, &level.BrakeHelp, &level.TurnHelp, &level.CameraHelp,
          &level.DoorHelp1, &level.DoorHelp2, &level.HornXP, &level.SignalHelpr}) {
        tl::GameObject* o = help->get();
        // A reference can be empty when the level has no such help; it is passed over without
        // failing the test.
        if (!o) continue;
        // Some helps sit in groups the level shows later (the driving controls).
        for (tl::GameObject* p = o; p; p = p->parent())
            p->setActive(true);
        run(0.1);
        expectReadable("help " + o->name());
        // Only the help itself is switched off again. The groups above it stay on, so helps later
        // in the list are measured with those groups showing.
        o->setActive(false);
    }
    // These two hold several pages under one root, so the root is switched on once and its
    // children are shown in turn.
    for (tl::Ref<tl::GameObject>* intro : {&level.Combo1, &level.Combo2}) {
        tl::GameObject* root = intro->get();
        if (!root) continue;
        root->setActive(true);
        for (tl::GameObject* page : root->children()) {
            // Switches on the page being measured and switches off its siblings, whatever state
            // the round before left them in, so no two pages' texts are drawn over each other.
            for (tl::GameObject* other : root->children())
                other->setActive(other == page);
            run(0.1);
            expectReadable("help " + page->name());
        }
        root->setActive(false);
    }
}

} // namespace
