// The rate page's stars and finishing buttons, and the rate button of other screens.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/services/DialogPagesFixture.h"
#include "game/services/RateBtnHandler.h"
#include "game/services/RatePage.h"

namespace {

using testing_support::DialogPagesWorld;

// Counts the lit stars without saying which ones they are.
int litStars(DialogPagesWorld& w) {
    int lit = 0;
    for (int i = 1; i <= 5; ++i)
        lit += w.shown("FillStar" + std::to_string(i)) ? 1 : 0;
    return lit;
}

TEST(RatePage, StarsLightUpToTheClickedOneAndStayLit) {
    struct Case {
        std::vector<int> clicks;
        int lit;
        bool store; // the store button is offered, else the thank-you button
    };
    // The highest click decides how many stars are lit, the last click decides the button: {5, 2}
    // keeps five lit but offers the thank-you button, while {2, 4} lights four and offers the
    // store. Four is the lowest rating that leads to the store.
    const Case cases[] = {
        {{4}, 4, true}, {{3}, 3, false}, {{1}, 1, false}, {{5, 2}, 5, false}, {{2, 4}, 4, true},
    };
    DialogPagesWorld w;
    ASSERT_TRUE(game::RatePage::instance);
    EXPECT_FALSE(w.shown("RatePage")) << "hidden until opened";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.clicks));
        // All cases share one world, so each opening must undo the stars and the button left by
        // the case before.
        w.hub->ShowRatePopUp();
        ASSERT_TRUE(w.shown("RatePage"));
        EXPECT_EQ(litStars(w), 0) << "every opening starts dark";
        EXPECT_FALSE(w.shown("RateBtn"));
        EXPECT_FALSE(w.shown("ThankYouBtn"));
        for (int star : c.clicks)
            w.click("Star" + std::to_string(star));
        EXPECT_EQ(litStars(w), c.lit);
        EXPECT_EQ(w.shown("RateBtn"), c.store);
        EXPECT_EQ(w.shown("ThankYouBtn"), !c.store);
        w.click("RateCloseBtn");
        EXPECT_FALSE(w.shown("RatePage"));
    }
    EXPECT_EQ(w.engine.prefs().getString(game::keys::IsRated, "false"), "false")
        << "closing is not rating";
}

TEST(RatePage, GoingToTheStorePaysAThousandWhateverPositiveRateCoins) {
    // RateCoins works as a switch, not as the amount: with 40 coins to begin with, 0 leaves 40,
    // while 1 and 250 both give 1040.
    for (int rateCoins : {0, 1, 250}) {
        SCOPED_TRACE(rateCoins);
        DialogPagesWorld w;
        w.engine.prefs().setInt(game::keys::TotalMoney, 40);
        w.hub->RateCoins = rateCoins;
        int raised = 0;
        // The callback list is static and outlives the world, and the lambda refers to a local
        // counter. It has to be removed before the counter goes away, or a later rating would call
        // into a dead variable.
        const auto id = game::RatePage::RateSuccessCallBack.add([&] { ++raised; });
        w.hub->ShowRatePopUp();
        w.click("Star5");
        w.click("RateBtn");
        game::RatePage::RateSuccessCallBack.remove(id);
        EXPECT_EQ(w.coins(), rateCoins > 0 ? 1040 : 40);
        EXPECT_EQ(w.engine.prefs().getString(game::keys::IsRated), "true");
        EXPECT_EQ(w.opened(), (std::vector<std::string>{"https://store.example/tracklight"}));
        EXPECT_EQ(raised, 1);
        EXPECT_FALSE(w.shown("RatePage"));
    }
}

TEST(RatePage, ThankingMarksTheGameRatedWithoutCoinsOrStore) {
    DialogPagesWorld w;
    // A positive value, which would pay on the store path, so the balance of 0 below shows that
    // thanking does not pay.
    w.hub->RateCoins = 250;
    int raised = 0;
    const auto id = game::RatePage::RateSuccessCallBack.add([&] { ++raised; });
    w.hub->ShowRatePopUp();
    w.click("Star2");
    w.click("ThankYouBtn");
    game::RatePage::RateSuccessCallBack.remove(id);
    EXPECT_EQ(w.engine.prefs().getString(game::keys::IsRated), "true");
    EXPECT_EQ(w.coins(), 0);
    EXPECT_TRUE(w.opened().empty());
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(w.shown("RatePage"));
}

// Without a store page there is nothing to send the player to and nothing to pay for: four or
// five stars are thanked like the others, and no coins come.
TEST(RatePage, WithoutAStorePageEveryRatingIsThankedAndPaysNothing) {
    DialogPagesWorld w;
    // The address is cleared after the pages were built, so the page has to look at the setting
    // later than its own construction.
    w.engine.system<game::ServiceConfig>().settings.storeUrl.clear();
    w.hub->RateCoins = 5;
    w.hub->ShowRatePopUp();
    w.click("Star4");
    EXPECT_FALSE(w.shown("RateBtn"));
    ASSERT_TRUE(w.shown("ThankYouBtn"));
    w.click("ThankYouBtn");
    EXPECT_TRUE(w.opened().empty());
    EXPECT_EQ(w.coins(), 0);
    EXPECT_EQ(w.engine.prefs().getString(game::keys::IsRated), "true");

    // A store button pressed all the same (a page built otherwise) opens nothing and pays nothing.
    w.hub->ShowRatePopUp();
    // Called directly because the button is hidden here; the call has to notice the empty store
    // address itself.
    game::RatePage::instance->RateClick();
    EXPECT_TRUE(w.opened().empty());
    EXPECT_EQ(w.coins(), 0);
}

// A screen with a rate button, opened after the pages exist.
tl::Button* rateButton(DialogPagesWorld& w) {
    // The button is added before the handler, and a frame is stepped so that the handler has set
    // the button's state by the time a caller looks at it.
    tl::GameObject* o = w.object("RateUsButton");
    tl::Button* button = o->addComponent<tl::Button>();
    o->addComponent<game::RateBtnHandler>();
    w.frames(1);
    return button;
}

TEST(RateBtnHandler, OpensTheRatePageAndDisablesItselfWhenRated) {
    DialogPagesWorld w;
    tl::Button* button = rateButton(w);
    ASSERT_TRUE(button->interactable());
    button->click();
    ASSERT_TRUE(w.shown("RatePage"));
    w.click("Star3");
    w.click("ThankYouBtn");
    // No frame runs between the click and this check, so the callback has to work synchronously.
    EXPECT_FALSE(button->interactable()) << "the rating reached the button at once";
    EXPECT_EQ(w.engine.log().count(tl::LogLevel::Info, "-------------- InAppSuccessCallBack"), 1u);

    tl::Button* later = rateButton(w);
    EXPECT_FALSE(later->interactable()) << "a screen opened after rating starts disabled";
    later->click();
    EXPECT_FALSE(w.shown("RatePage"));
}

TEST(RateBtnHandler, AButtonThatIsGoneNoLongerListens) {
    DialogPagesWorld w;
    tl::Button* button = rateButton(w);
    w.engine.destroy(&button->gameObject());
    w.frames(1);
    // The list is shared by all tests in the process, so this also relies on the other tests
    // having removed their listeners.
    EXPECT_TRUE(game::RatePage::RateSuccessCallBack.empty());
    w.hub->ShowRatePopUp();
    w.click("Star1");
    w.click("ThankYouBtn"); // raising with nobody listening is fine
    EXPECT_EQ(w.engine.prefs().getString(game::keys::IsRated), "true");
}

} // namespace
