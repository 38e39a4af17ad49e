// Every front-end page asks for its banner while it is up, in a corner where it covers no
// button of the page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GarageScene.h"
#include "content/MapScene.h"
#include "content/MenuScenes.h"
#include "content/ResultScenes.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefKeys.h"
#include "game/services/AdServicesFixture.h"

namespace {

bool overlap(const tl::Rect& a, const tl::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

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
        testing_support::AdServices w;
        // Yesterday's daily bonus was claimed, so its board does not cover the garage.
        w.engine.setClock(
            std::make_unique<tl::ManualClock>(tl::DateTime{2026, 6, 10, 9}.toEpochSeconds()));
        tl::Prefs& prefs = w.engine.prefs();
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
        ASSERT_EQ(banners.size(), 1u);
        int buttons = 0;
        for (tl::Button* button : w.engine.findObjectsOfType<tl::Button>()) {
            if (!button->gameObject().activeInHierarchy()) continue;
            ++buttons;
            const tl::Rect r = button->gameObject().getComponent<tl::RectTransform>()->screenRect();
            EXPECT_FALSE(overlap(r, banners[0])) << button->gameObject().name();
        }
        EXPECT_GT(buttons, 2);

        // Leaving the page takes its banner away.
        w.engine.scenes().addScene("Empty2", [](tl::Scene&) {});
        w.engine.scenes().loadSceneNow("Empty2");
        w.frames(2);
        EXPECT_EQ(w.ads.bannersShownA(), 0);
    }
}

} // namespace
