// The web-view activity: which links may be opened, toasts, and the exit and more-games views.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/services/WebView.h"
#include "engine/ui/Button.h"

namespace {

using testing_support::World;

TEST(WebView, OnlyHttpAndHttpsLinksWithAHostAreWebLinks) {
    const struct {
        const char* url;
        bool web;
    } cases[] = {
        {"https://example.com/app?id=1", true},
        {"HTTP://example.com", true},
        {"http://example.com:8080", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tl::WebView::isWebUrl(c.url), c.web) << c.url;
}

TEST(WebView, OpenUrlHandsWebLinksToTheOpenerAndRefusesTheRest) {
    World w;
    auto& web = w.engine.system<tl::WebView>();
    std::vector<std::string> handed;
    web.setUrlOpener([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    EXPECT_TRUE(web.openUrl("https://example.com"));
    EXPECT_FALSE(web.openUrl("file:///etc/passwd"));
    // The refused link never reached the opener; it shows up only in the error log.
    EXPECT_EQ(handed, std::vector<std::string>{"https://example.com"});
    EXPECT_TRUE(w.engine.log().hasContaining(tl::LogLevel::Error, "file:///etc/passwd"));
}

TEST(WebView, HeadlessRunsOnlyLogTheLink) {
    World w;
    // With no opener set the call still reports success, and the log is where the link can be
    // seen.
    EXPECT_TRUE(w.engine.system<tl::WebView>().openUrl("https://example.com/page"));
    EXPECT_TRUE(w.engine.log().hasContaining(tl::LogLevel::Info, "https://example.com/page"));
}

TEST(WebView, ToastStaysUpForAWhileAndANewerOneReplacesIt) {
    World w;
    auto& web = w.engine.system<tl::WebView>();
    web.showToast("first");
    w.run(1.0);
    web.showToast("second");
    EXPECT_EQ(web.toastText(), "second");
    // Stopping game time shows that a toast's time is real time.
    w.engine.time().setTimeScale(0.0f);
    // Had the second toast kept the first one's start, 1.0 s would already be gone and it would
    // end before this run does. The further 0.3 s takes it 0.1 s past its own end.
    w.run(tl::WebView::kToastSeconds - 0.2);
    EXPECT_TRUE(web.toastShowing()) << "the newer toast starts its own time";
    w.run(0.3);
    EXPECT_FALSE(web.toastShowing());
    w.frames(1);
    EXPECT_EQ(w.engine.find("Toast"), nullptr);
}

TEST(WebView, MoreGamesViewOpensTheStorePageOfThisApplication) {
    World w;
    auto& web = w.engine.system<tl::WebView>();
    std::vector<std::string> handed;
    web.setUrlOpener([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    // This address already has a query, so the id is joined with "&" instead of "?", and the space
    // in it becomes %20.
    web.preloadMoreGamesView("https://example.com/more?from=game");
    web.showMoreGamesView("org.tracklight game");
    ASSERT_TRUE(web.viewShowing());
    web.openViewLink();
    EXPECT_EQ(handed, std::vector<std::string>{
                          "https://example.com/more?from=game&id=org.tracklight%20game"});
    web.closeView();
    EXPECT_FALSE(web.viewShowing());
}

TEST(WebView, ExitViewQuitsOrStays) {
    World w;
    auto& web = w.engine.system<tl::WebView>();
    web.preloadExitView("https://example.com/bye");
    web.showExitView();
    EXPECT_EQ(web.viewLink(), "https://example.com/bye");
    // Closing the exit view means staying. It can be shown again without another preload.
    web.closeView();
    EXPECT_FALSE(w.engine.quitRequested());
    web.showExitView();
    tl::GameObject* quit = w.engine.find("Quit");
    ASSERT_NE(quit, nullptr);
    // The click is made on the button itself, so no pointer position is involved. It only raises
    // the quit request.
    quit->getComponent<tl::Button>()->click();
    EXPECT_TRUE(w.engine.quitRequested());
}

} // namespace
