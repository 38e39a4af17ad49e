/*
 * Runs the garage scene on an engine that is stepped by hand, with taps going in as a player's
 * would. GarageRun sets the clock, the stored preferences and the scenes; open() then loads the
 * garage and steps it until its buttons can be tapped. What a test wants the garage to start from,
 * such as money, the selected train or page addresses, is written between construction and open().
 * Outcomes are read back from the preferences, the name of the active scene, the balance label and
 * the controls on screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GarageScene.h"
#include "content/ServiceObjects.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Clock.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/Engine.h"
#include "engine/services/WebView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/BGSoundManager.h"
#include "game/services/AdLayer.h"
#include "game/services/AdManager.h"
#include "game/services/RatePage.h"
#include "game/services/ServiceConfig.h"
#include "game/services/ServiceSettings.h"
#include "tools/PlayerControls.h"

namespace {

namespace keys = game::keys;

// The shipped garage, played through the screen as a player would.
struct GarageRun {
    /// With `services`, the start scene's service objects (hub, pages, advertising layer) come
    /// first, as in a run of the game.
    explicit GarageRun(bool bonusDue, bool services = false) {
        // The date is fixed, so whether a bonus is due follows from the stored values below and
        // not from the day the test is run.
        engine.setClock(
            std::make_unique<tl::ManualClock>(tl::DateTime{2026, 6, 10, 9}.toEpochSeconds()));
        if (!bonusDue) { // yesterday's bonus was claimed
            // Month 6 and day 9 name the day before the clock's 10 June. Without these values the
            // store is empty and the bonus board comes up on opening.
            engine.prefs().setInt(keys::TempForMonth, 1);
            engine.prefs().setInt(keys::MonthNumber, 6);
            engine.prefs().setInt(keys::TotalDays, 9);
            engine.prefs().setInt(keys::DifferentDate, 0);
            engine.prefs().setInt(keys::Previousvalue, 2);
        }
        if (services) {
            engine.prefs().setString(keys::IsGotWelcomeGift, "true");
            // The service objects come from their own scene, which has to run before the garage
            // does. Tests with `services` then reach them through their static instances.
            engine.scenes().addScene("Start", content::buildServiceObjects);
            engine.scenes().addScene("Menu", [](tl::Scene&) {});
        }
        engine.scenes().addScene("TrainSelection", content::buildTrainSelectionScene);
        // An empty scene is enough here, since the tests only check that its name becomes the
        // active one.
        engine.scenes().addScene("LevelSelection", [](tl::Scene&) {});
        if (services) {
            engine.scenes().loadSceneNow("Start");
            // Six frames for the service objects to start before a test changes their settings.
            wait(0.1);
        }
    }
    void open() {
        engine.scenes().loadSceneNow("TrainSelection");
        wait(1.2); // the buttons grow into place
    }
    void wait(double seconds) {
        // The added half rounds to the nearest frame: 0.1 s gives 6 and 1.2 s gives 72, even when
        // the product falls just short of the whole number.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            engine.step(1.0 / 60);
    }
    void tapElement(const std::string& name) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test runs
        // on and may report further failures.
        ASSERT_TRUE(controls.tapElement(name)) << name << " is not on screen";
        wait(0.1);
    }
    /// Taps the screen where the shown train's locomotive is.
    void tapLocomotive(int train) {
        tl::Scene& scene = engine.scenes().active();
        tl::Transform* body =
            scene.find("Train" + std::to_string(train))->transform().find("Locomotive");
        ASSERT_NE(body, nullptr);
        const tl::Camera* camera = scene.find("StageCamera")->getComponent<tl::Camera>();
        auto& input = engine.system<tl::Input>();
        // The tap is aimed two units above the locomotive's own position. The projection may give
        // no point, which the check below catches before the value is used.
        const auto at =
            tl::worldToScreen(*camera, body->position() + glm::vec3(0, 2, 0), input.screenSize());
        ASSERT_TRUE(at.has_value());
        // Press and release are both given before the next step, at the same point, so the finger
        // does not move between them.
        input.pointerDown(at->x, at->y);
        input.pointerUp(at->x, at->y);
        wait(0.1);
    }
    std::string scene() { return engine.scenes().active().name(); }
    int money() { return engine.prefs().getInt(keys::TotalMoney); }
    /// What the garage's balance label shows now.
    std::string balance() {
        // A missing label gives a text that matches no balance, so the comparison fails readably
        // instead of following a null pointer.
        tl::GameObject* label = engine.find("MoneyAvailText");
        return label ? label->getComponent<tl::Text>()->text() : "(not shown)";
    }
    // Returned by reference: a test sets the page addresses in the engine's own settings, not in a
    // copy.
    game::ServiceSettings& pages() { return engine.system<game::ServiceConfig>().settings; }

    tl::Engine engine;
    // Declared after the engine because it is built on it; members are destroyed in reverse, so
    // the engine also outlives it.
    tools::PlayerControls controls{engine};
};

} // namespace

TEST(GarageScene, BuyingTheNextTrainAndPlayingWithItThroughTheScreen) {
    GarageRun run(false);
    // Exactly the price of train 2, to pin the edge case: an equal balance must be enough to buy.
    run.engine.prefs().setInt(keys::TotalMoney, 1200);
    run.open();
    EXPECT_FALSE(run.controls.visible("DailyBonusBoard")) << "no bonus is due today";
    ASSERT_NE(game::BGSoundManager::instance, nullptr);
    tl::AudioSource* music = game::BGSoundManager::instance->musicSource();
    EXPECT_TRUE(music->isPlaying() && music->loop());
    EXPECT_EQ(music->clip()->name(), "GarageMusic");
    EXPECT_FALSE(run.controls.visible("PriceParent")) << "train 1 is owned";
    run.tapElement("NextButton");
    EXPECT_TRUE(run.controls.visible("Title2"));
    EXPECT_TRUE(run.controls.visible("PriceParent"));
    run.tapElement("BuyButton");
    EXPECT_EQ(run.money(), 0) << "a balance equal to the price leaves nothing";
    EXPECT_EQ(run.engine.prefs().getInt(keys::trainStatus(2)), 1);
    EXPECT_FALSE(run.controls.visible("BuyButton"));
    run.tapElement("PlayButton");
    EXPECT_EQ(run.scene(), "LevelSelection");
    // Playing must also store the train that was browsed to, not just change the scene.
    EXPECT_EQ(run.engine.prefs().getInt(keys::SelTrain), 2);
}

TEST(GarageScene, ATapOnTheShownTrainPlaysWithItUnlessItIsLocked) {
    GarageRun run(false);
    run.engine.prefs().setInt(keys::SelTrain, 3);
    run.open();
    run.tapLocomotive(3);
    // The log line proves that the tap hit the train. Without it, staying in the garage could just
    // mean that the tap missed.
    EXPECT_TRUE(run.engine.log().has(tl::LogLevel::Info, "hitting"));
    EXPECT_EQ(run.scene(), "TrainSelection") << "train 3 is not owned";
    // Two steps back, from train 3 over 2 to 1, which is owned.
    run.tapElement("PrevButton");
    run.tapElement("PrevButton");
    run.tapLocomotive(1);
    EXPECT_EQ(run.scene(), "LevelSelection");
    EXPECT_EQ(run.engine.prefs().getInt(keys::SelTrain), 1);
}

TEST(GarageScene, TheDailyBonusBoardCoversTheGarageUntilClaimed) {
    GarageRun run(true);
    run.open();
    EXPECT_TRUE(run.controls.visible("DailyBonusBoard"));
    EXPECT_FALSE(run.controls.visible("PlayButton"));
    // Read before the claim, to show together with the last check that claiming pays nothing more.
    EXPECT_EQ(run.money(), 1000);
    run.tapLocomotive(1);
    EXPECT_EQ(run.scene(), "TrainSelection") << "the board's shade takes taps meant for the stage";
    run.tapElement("ClaimBtn");
    run.wait(2.0);
    EXPECT_FALSE(run.controls.visible("DailyBonusBoard"));
    EXPECT_TRUE(run.controls.visible("PlayButton"));
    EXPECT_EQ(run.money(), 1000) << "the coins came with the board, not with the claim";
}

// Every payment shows on the label in the frame it is made, without browsing to another train.
TEST(GarageScene, TheBalanceLabelShowsEveryPaymentAtOnce) {
    GarageRun run(true, true);
    run.pages().storeUrl = "https://store.example/tracklight"; // rating pays for going there
    run.open();
    run.tapElement("ClaimBtn");
    run.wait(2.0);
    EXPECT_EQ(run.balance(), "1000") << "after the daily bonus";

    game::AdManager::instance->RateCoins = 1;
    game::RatePage& rate = *game::RatePage::instance;
    rate.Open();
    rate.StarClick(5);
    rate.RateClick();
    // No frame is stepped between the payment and this reading, so the label must change within
    // the call itself. Rating adds 1000 to the 1000 of the bonus.
    EXPECT_EQ(run.balance(), "2000") << "after rating";

    const struct {
        int kind;
        const char* shown;
    } videos[] = {{1, "2500"}, {0, "3500"}}; // the garage's video, the coins-added pop-up's
    for (const auto& v : videos) {
        // The stored kind has to be in place before the reward is given. Kind 1 brings 2000 to
        // 2500 and kind 0 then brings 2500 to 3500, so the amounts are 500 and 1000.
        run.engine.prefs().setInt(keys::RewardKey, v.kind);
        game::admanager::instance->rewardOfRewardedVideo();
        EXPECT_EQ(run.balance(), v.shown) << "after a video of reward kind " << v.kind;
    }
    // The label and the stored balance must agree in the end.
    EXPECT_EQ(run.money(), 3500);
}

// A link button whose page the deployment does not set is not on screen, and the buttons after
// it close up; with the page set it opens it.
TEST(GarageScene, LinkButtonsShowOnlyWithAPageToOpen) {
    const char* links[] = {"RateButton", "MoreGamesButton", "PrivacyButton"};
    for (const bool set : {false, true}) {
        SCOPED_TRACE(set ? "pages set" : "no pages");
        // A fresh run for each case, with the pages set before open(), because the row of buttons
        // is laid out for the pages known by then.
        GarageRun run(false);
        if (set) {
            run.pages().storeUrl = "https://store.example/tracklight";
            run.pages().moreGamesUrl = "https://store.example/publisher";
            run.pages().privacyUrl = "https://example.org/privacy";
        }
        run.open();
        for (const char* link : links)
            EXPECT_EQ(run.controls.visible(link), set) << link;
        EXPECT_TRUE(run.controls.visible("AchievementsButton"));
        EXPECT_TRUE(run.controls.visible("LeaderboardButton"));
        const auto x = [&](const char* name) {
            return run.engine.find(name)->getComponent<tl::RectTransform>()->anchoredPosition().x;
        };
        EXPECT_FLOAT_EQ(x("LeaderboardButton") - x("AchievementsButton"), 180.0f);
        // The three link buttons come before this one, each 180 wide with its gap: 310 - 3 * 180 =
        // -230, the place the row starts from when none of them is shown.
        EXPECT_FLOAT_EQ(x("AchievementsButton"), set ? 310.0f : -230.0f)
            << "the row starts where the first shown button goes";
        if (!set) continue;
        run.tapElement("PrivacyButton");
        run.tapElement("MoreGamesButton");
        EXPECT_EQ(run.engine.system<tl::WebView>().openedUrls(),
                  (std::vector<std::string>{"https://example.org/privacy",
                                            "https://store.example/publisher"}));
    }
}
