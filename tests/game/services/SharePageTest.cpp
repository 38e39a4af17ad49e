// The share page and the descriptions the rate and share pages take from the hub.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/services/DialogPagesFixture.h"
#include "game/services/RatePage.h"
#include "game/services/SharePage.h"

namespace {

using testing_support::DialogPagesWorld;

TEST(SharePage, SharingMarksTheGameSharedAndCloses) {
    DialogPagesWorld w;
    ASSERT_TRUE(game::SharePage::instance);
    EXPECT_FALSE(w.shown("SharePage"));
    w.hub->ShowSharePopUp();
    ASSERT_TRUE(w.shown("SharePage"));
    w.click("ShareBtn");
    EXPECT_EQ(w.engine.prefs().getString(game::keys::IsFBShared), "true");
    EXPECT_FALSE(w.shown("SharePage"));
    EXPECT_TRUE(w.opened().empty()) << "nothing is sent anywhere";
}

TEST(SharePage, TheCloseButtonGrowsInAfterTwoAndAHalfSeconds) {
    DialogPagesWorld w;
    w.hub->ShowSharePopUp();
    tl::GameObject& close = *game::SharePage::instance->CloseBtn.get();
    w.run(2.4);
    EXPECT_FLOAT_EQ(close.transform().localScale().x, 0.0f);
    // The button is still at 0 after 2.4 s and full size at 3.1 s, so its growth takes at most 0.7
    // s.
    w.run(0.7);
    EXPECT_NEAR(close.transform().localScale().x, 1.0f, 1e-4f);
    w.click("ShareBtn");
    // Sharing and rating are remembered under separate keys; sharing must not count as a rating.
    EXPECT_EQ(w.engine.prefs().getString(game::keys::IsRated, "false"), "false");
}

TEST(ServiceDialogs, DescriptionsComeFromTheHubOnlyWhenItHasOne) {
    DialogPagesWorld w;
    tl::Text& rate = *game::RatePage::instance->Desc.get();
    tl::Text& share = *game::SharePage::instance->Desc.get();
    // Copies, because rate and share refer to the live texts that the later openings change.
    const std::string rateScene = rate.text(), shareScene = share.text();
    w.hub->ShowRatePopUp();
    w.hub->ShowSharePopUp();
    EXPECT_EQ(rate.text(), rateScene) << "no document read";
    EXPECT_EQ(share.text(), shareScene);
    // The hub's values are set before the pages are opened again, since opening is when they are
    // taken over.
    w.hub->RateDesc = "Five stars, please";
    w.hub->ShareDesc = "Tell a friend";
    w.hub->ShowRatePopUp();
    w.hub->ShowSharePopUp();
    EXPECT_EQ(rate.text(), "Five stars, please");
    EXPECT_EQ(share.text(), "Tell a friend");
    // An emptied value keeps the text last shown, "Five stars, please"; it does not bring back the
    // scene's own text.
    w.hub->RateDesc.clear();
    w.hub->ShareDesc.clear();
    w.hub->ShowRatePopUp();
    w.hub->ShowSharePopUp();
    EXPECT_EQ(rate.text(), "Five stars, please") << "an empty value changes nothing";
    EXPECT_EQ(share.text(), "Tell a friend");
}

} // namespace
