// Every front-end page asks for its banner while it is up, in a corner where it covers no
// button of the page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GarageScene.h"
#include "content/MapScene.h"
#include "content/MenuScenes.h"
#include "content/ResultScenes.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopUpQueue.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/LevelComplete.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/SettingsPage.h"
#include "game/rewards/DailyRewardNew1.h"
#include "game/rewards/FreeGiftCountDown.h"
#include "game/services/AdServicesFixture.h"

namespace {

TEST(PageBanners, EachPageShowsOneBannerClearOfItsButtons) {
    const struct {
        const char* scene;
        void (*build)(tl::Scene&);
    } pages[] = {
        {"Menu", content::buildMenuScene},
        {"TrainSelection", content::buildTrainSelectionScene},
        {"LevelSelection", content::buildLevelSelectionScene},
        {"LevelComplete", content::buildLevelCompleteScene},
        {"LevelFail", content::buildLevelFailScene},
        {"levelFailed", content::buildGroundFailScene},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.scene);
        // A new set of services for each page keeps banners and preferences of the page before out
        // of the count.
        testing_support::AdServices w;
        // Yesterday's daily bonus was claimed, so its board does not cover the garage.
        w.engine.setClock(
            std::make_unique<tl::ManualClock>(tl::DateTime{2026, 6, 10, 9}.toEpochSeconds()));
        tl::Prefs& prefs = w.engine.prefs();
        // The preferences are written before the scene loads, so the page finds them when it
        // starts. The dates among them belong with the clock set above: move one and the other has
        // to follow.
        prefs.setString(game::keys::IsgameStarted, "true");
        prefs.setInt(game::keys::TempForMonth, 1);
        prefs.setInt(game::keys::MonthNumber, 6);
        prefs.setInt(game::keys::TotalDays, 9);
        prefs.setInt(game::keys::DifferentDate, 0);
        prefs.setInt(game::keys::Previousvalue, 2);
        // Only the page itself is in the build list, so the menu stays up instead of passing on.
        w.engine.scenes().addScene(page.scene, page.build);
        w.engine.scenes().loadSceneNow(page.scene);
        w.run(4.0); // buttons grow and slide into their places

        std::vector<tl::Rect> banners;
        for (tl::Image* image : w.engine.findObjectsOfType<tl::Image>())
            if (image->gameObject().name() == "Banner")
                banners.push_back(
                    image->gameObject().getComponent<tl::RectTransform>()->screenRect());
        // This must stop the test, because banners[0] is read below and would not exist in an
        // empty list.
        ASSERT_EQ(banners.size(), 1u);
        int buttons = 0;
        for (tl::Button* button : w.engine.findObjectsOfType<tl::Button>()) {
            // Buttons of closed panels are still found by the search. They take up no place on the
            // screen, so they may lie under the banner.
            if (!button->gameObject().activeInHierarchy()) continue;
            ++buttons;
            // Both sides are compared as screen rectangles, so buttons nested in different parents
            // can be measured against the banner directly.
            const tl::Rect r = button->gameObject().getComponent<tl::RectTransform>()->screenRect();
            EXPECT_FALSE(r.overlaps(banners[0])) << button->gameObject().name();
        }
        // Without this a page that built no buttons would pass, as the loop would have nothing to
        // compare. At least three active ones are required.
        EXPECT_GT(buttons, 2);

        // Leaving the page takes its banner away.
        w.engine.scenes().addScene("Empty2", [](tl::Scene&) {});
        w.engine.scenes().loadSceneNow("Empty2");
        w.frames(2);
        // Asks the ad services themselves, since the banner's image could be gone with the scene
        // while the service still counted it as shown.
        EXPECT_EQ(w.ads.bannersShownA(), 0);
    }
}

// What a player may press on the screen now: active buttons not waiting behind another pop-up.
std::vector<std::pair<std::string, tl::Rect>> pressable(tl::Engine& engine) {
    std::vector<std::pair<std::string, tl::Rect>> out;
    for (tl::Button* button : engine.findObjectsOfType<tl::Button>()) {
        tl::GameObject& o = button->gameObject();
        // A pop-up waiting in the queue can be active in the hierarchy and still not be on the
        // screen, so the active flag alone is not enough.
        if (!o.activeInHierarchy() || tl::PopUpQueue::hiddenInQueue(engine, o)) continue;
        // A button inside a banner overlaps its own banner by nature and would fail every check.
        if (o.parent() && o.parent()->name() == "Banner") continue;
        out.emplace_back(o.name(), o.getComponent<tl::RectTransform>()->screenRect());
    }
    return out;
}

TEST(PageBanners, BannersStayClearOfEachOtherAndOfThePopUpsButtons) {
    testing_support::AdServices w;
    w.engine.setClock(
        std::make_unique<tl::ManualClock>(tl::DateTime{2026, 6, 10, 9}.toEpochSeconds()));
    // Set before the map is built, so that the gift is already waiting when the reward board comes
    // up. It is a static and keeps its value after this test.
    game::FreeGiftCountDown::FreeGiftWon = true;
    w.engine.scenes().addScene("LevelSelection", content::buildLevelSelectionScene);
    w.engine.scenes().addScene("LevelComplete", content::buildLevelCompleteScene);
    // Run once for each state of the screen. Unlike the test above it takes any number of banners
    // from one up, and only active ones, because pop-ups can bring a banner of their own.
    const auto check = [&](const std::string& state) {
        SCOPED_TRACE(state);
        std::vector<tl::Rect> banners;
        for (tl::Image* image : w.engine.findObjectsOfType<tl::Image>())
            if (image->gameObject().name() == "Banner" && image->gameObject().activeInHierarchy())
                banners.push_back(
                    image->gameObject().getComponent<tl::RectTransform>()->screenRect());
        EXPECT_FALSE(banners.empty());
        // The inner loop starts at i + 1, so each pair is compared once and no banner with itself:
        // three banners give three comparisons.
        for (std::size_t i = 0; i < banners.size(); ++i)
            for (std::size_t j = i + 1; j < banners.size(); ++j)
                EXPECT_FALSE(banners[i].overlaps(banners[j])) << "two banners over each other";
        for (const auto& [name, rect] : pressable(w.engine))
            for (const tl::Rect& banner : banners)
                EXPECT_FALSE(rect.overlaps(banner)) << name;
    };
    w.engine.scenes().loadSceneNow("LevelSelection");
    w.run(3.0);
    check("map with the reward board"); // the gift and the objective wait behind it
    // Each claim closes the pop-up in front and lets the next in the queue appear: the reward
    // board, then the free gift, then the objective. The calls have to keep this order, and the
    // runs between them give the pop-ups time to settle.
    w.engine.findObjectOfType<game::DailyRewardNew1>()->ClaimBtn();
    w.run(2.5);
    check("map with the free gift");
    w.engine.findObjectOfType<game::LevelSelection>()->ClaimFreeGift();
    w.run(1.0);
    check("map with the objective");
    // The objective has not been closed, so the settings page opens while it is still there.
    w.engine.findObjectOfType<game::SettingsPage>()->Open();
    w.run(0.5);
    check("map with the settings page");

    // This replaces the map, so objects found there must not be used from here on. The complete
    // screen's component is looked up afresh.
    w.engine.scenes().loadSceneNow("LevelComplete");
    w.run(2.0);
    auto* complete = w.engine.findObjectOfType<game::LevelComplete>();
    // Both pop-ups are switched on together and the queue shows one at a time. The gift comes
    // first, and closing it below brings up the rate pop-up.
    complete->FreeGift.get()->setActive(true);
    complete->RatePanel.get()->setActive(true);
    w.run(1.5);
    check("complete screen with the free gift");
    complete->CloseFreeGift();
    w.run(1.5);
    check("complete screen with the rate pop-up");
}

} // namespace
