// The welcome-gift page and the coins-added pop-up on their own screens.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/ServiceScreens.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/services/CoinsAddedPopUp.h"
#include "game/services/WelcomeGiftPage.h"

namespace {

// Builds the service pages alone, with no hub. A frame comes between building the scene and
// reading the instance, so that the pop-up has had its start-up when the pointer is taken.
struct PagesWorld : testing_support::World {
    PagesWorld() {
        content::buildServiceScreens(scene());
        frames(1);
        popUp = game::CoinsAddedPopUp::instance;
    }
    std::string desc() const { return popUp->Desc.get()->text(); }
    game::CoinsAddedPopUp* popUp = nullptr;
};

TEST(CoinsAddedPopUp, ShowsTheThankYouLineOfTheKindAndTheAmount) {
    struct Case {
        game::RewardDescType kind;
        const char* desc; // null: the line set before stays
    };
    // Three outcomes are told apart: a line of its own, an empty line for Notification and Other,
    // and no change for WelcomeGift and the cast value 17.
    const Case cases[] = {
        {game::RewardDescType::WatchVideo, "Thank you for Watching!"},
        {game::RewardDescType::Sharing, "Thank you for Sharing!"},
        {game::RewardDescType::Rating, "Thank you for Rating!"},
        {game::RewardDescType::Notification, ""},
        {game::RewardDescType::Other, ""},
        {game::RewardDescType::WelcomeGift, nullptr},
        {static_cast<game::RewardDescType>(17), nullptr},
    };
    PagesWorld w;
    ASSERT_TRUE(w.popUp);
    EXPECT_FALSE(w.popUp->gameObject().activeSelf()) << "hidden until opened";
    for (const Case& c : cases) {
        // A marker text is set before each opening, so a line left alone reads "before" and cannot
        // be confused with one cleared to empty.
        w.popUp->Desc.get()->setText("before");
        w.popUp->Open(1000, c.kind);
        EXPECT_TRUE(w.popUp->gameObject().activeInHierarchy());
        EXPECT_EQ(w.desc(), c.desc ? c.desc : "before") << static_cast<int>(c.kind);
        EXPECT_EQ(w.popUp->RewardDesc.get()->text(), "Your reward 1000 Coins");
        w.popUp->Close();
        EXPECT_FALSE(w.popUp->gameObject().activeInHierarchy());
    }
}

TEST(CoinsAddedPopUp, TheCloseButtonGrowsInLate) {
    PagesWorld w;
    w.popUp->Open(500, game::RewardDescType::Sharing);
    tl::GameObject& close = *w.popUp->CloseBtn.get();
    w.frames(2);
    EXPECT_FLOAT_EQ(close.transform().localScale().x, 0.0f);
    // About 2.4 s after opening the button still has scale 0, and a second later it is full size,
    // so the delay and the growth together fit in roughly 3.4 s.
    w.run(2.4);
    EXPECT_FLOAT_EQ(close.transform().localScale().x, 0.0f) << "still waiting for its delay";
    w.run(1.0);
    EXPECT_NEAR(close.transform().localScale().x, 1.0f, 1e-3);
    tl::GameObject& panel = *w.popUp->PopUp.get();
    EXPECT_NEAR(panel.transform().localPosition().y, 0.0f, 1e-3) << "the panel has slid into place";
}

TEST(WelcomeGiftPage, AcceptingPaysOnceWithoutAHub) {
    PagesWorld w;
    game::WelcomeGiftPage* page = game::WelcomeGiftPage::instance;
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->gameObject().activeSelf());
    // With 250 coins stored, accepting adds 1000 and gives 1250; the gift reaches the preferences
    // with no hub present.
    w.engine.prefs().setInt(game::keys::TotalMoney, 250);
    page->Open();
    EXPECT_TRUE(page->gameObject().activeInHierarchy());
    page->AcceptPolicy();
    EXPECT_EQ(w.engine.prefs().getInt(game::keys::TotalMoney), 1250);
    EXPECT_FALSE(page->gameObject().activeInHierarchy());
    page->Prviacy(); // no page set: a log line, nothing opened
    EXPECT_TRUE(w.engine.log().has(tl::LogLevel::Info, "no privacy-policy page is set"));
}

} // namespace
