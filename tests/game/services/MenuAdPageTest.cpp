// The menu advertisement: its delay, the real-time fade, its link and its picture.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/services/DialogPagesFixture.h"
#include "game/services/MenuAdPage.h"

namespace {

using testing_support::DialogPagesWorld;

// Two clocks are at work. The picture fades in real time and finishes while the game is paused,
// whereas the close button grows in game time and stands still until the time scale is back at 1.
TEST(MenuAdPage, ShowsAfterTheHubsDelayAndFadesInEvenWhilePaused) {
    DialogPagesWorld w;
    game::MenuAdPage& page = *game::MenuAdPage::instance;
    tl::Image& picture = *page.MenuAdImg.get();
    // Set before Open, so the page is still hidden at 1.9 s and up at 2.1 s, with the fade only
    // just begun.
    w.hub->menuAdDelay = 2.0f;
    page.Open();
    w.run(1.9);
    EXPECT_FALSE(w.shown("MenuAdPage"));
    w.run(0.2);
    ASSERT_TRUE(w.shown("MenuAdPage"));
    EXPECT_LT(picture.alpha(), 0.9f) << "still fading in";
    w.engine.time().setTimeScale(0.0f);
    w.run(1.1);
    EXPECT_FLOAT_EQ(picture.alpha(), 1.0f);
    tl::GameObject& close = *page.CloseBtn.get();
    EXPECT_FLOAT_EQ(close.transform().localScale().x, 0.0f) << "its growth runs in game time";
    w.engine.time().setTimeScale(1.0f);
    // The button also waits before it grows: after 1.5 s of game time its scale is still exactly
    // 0, and by 3 s it has reached full size.
    w.run(1.5);
    EXPECT_FLOAT_EQ(close.transform().localScale().x, 0.0f);
    w.run(1.5);
    EXPECT_NEAR(close.transform().localScale().x, 1.0f, 1e-4f);
}

TEST(MenuAdPage, TappingThePictureOpensItsLinkAndCloses) {
    DialogPagesWorld w;
    w.hub->MenuAdLinkTo = "https://ads.example/train-game";
    w.hub->menuAdImg = tl::Texture::solid(glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    game::MenuAdPage& page = *game::MenuAdPage::instance;
    // Takes the picture from the hub, so it has to come after menuAdImg is set.
    page.SetMenuAdTexture();
    EXPECT_EQ(page.MenuAdImg.get()->texture(), w.hub->menuAdImg);
    // Brings the page up at once, without the delay that Open waits for.
    page.showMenuAd();
    w.click("MenuAdImg");
    EXPECT_EQ(w.opened(), (std::vector<std::string>{"https://ads.example/train-game"}));
    EXPECT_EQ(w.engine.log().count(tl::LogLevel::Info, "MenuAdLink=https://ads.example/train-game"),
              1u);
    EXPECT_FALSE(w.shown("MenuAdPage"));
}

// A file address is held back from the web view, yet the tap still closes the page, so a bad link
// cannot leave the player stuck on it.
TEST(MenuAdPage, ALinkThatIsNotAWebPageIsNotOpened) {
    DialogPagesWorld w;
    w.hub->MenuAdLinkTo = "file:///etc/passwd";
    game::MenuAdPage::instance->showMenuAd();
    w.click("MenuAdImg");
    EXPECT_TRUE(w.opened().empty());
    EXPECT_FALSE(w.shown("MenuAdPage"));
}

} // namespace
