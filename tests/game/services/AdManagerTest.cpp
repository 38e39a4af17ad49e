// The hub: the first-scene decision with the welcome gift, the menu opening once, the menu
// advertisement, page reports and the provider rotations.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/services/GamesService.h"
#include "game/core/PrefKeys.h"
#include "game/services/MenuAdPage.h"
#include "game/services/PlayServicesController.h"
#include "game/services/RatePage.h"
#include "game/services/ServicesFixture.h"
#include "game/services/SharePage.h"
#include "game/services/WelcomeGiftPage.h"
#include "support/GameBinary.h"

namespace {

using testing_support::FixtureServer;
using testing_support::ServicesRun;

// Whether a service page of the start scene is up.
bool shown(const tl::Component* page) {
    // A page that does not exist counts as not shown. Only the page's own active flag is read, so
    // an inactive parent would not be noticed here.
    return page && page->gameObject().activeSelf();
}

// Each test gets one data folder, and the runs it launches share it. A second launch therefore
// reads the preferences the first one stored, which is how a later start of the game is played
// through.
class AdManagerStart : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::make_unique<testing_support::TestFolder>("tracklight-hub");
        dir = folder->path();
    }
    /// A run of the start scene; with `menuAdUrl`, the menu-ad document is fetched from there,
    /// with limits long enough for a slow server to stay "on its way" through the 8 s wait.
    std::unique_ptr<ServicesRun> launch(const std::string& menuAdUrl = "") {
        // The data folder goes in through the configuration, and the address and limits are set
        // before start(), so the start scene finds them in place when it decides whether to wait.
        tl::EngineConfig config;
        config.dataDir = dir;
        auto run = std::make_unique<ServicesRun>(std::move(config));
        if (!menuAdUrl.empty()) {
            run->settings().menuAdUrl = menuAdUrl;
            for (tl::HttpLimits* l :
                 {&run->settings().documentLimits, &run->settings().imageLimits}) {
                l->connectSeconds = 30.0;
                l->totalSeconds = 30.0;
                l->lowSpeedSeconds = 30;
            }
        }
        run->start();
        // A short run gives the start scene time to make its decision, so tests can look at the
        // gift page or the menu count right after launch.
        run->run(0.05);
        return run;
    }
    // Held by the fixture and not by a run, because the same folder has to serve several launches
    // within one test.
    std::unique_ptr<testing_support::TestFolder> folder;
    std::filesystem::path dir;
};

// The inner block ends the first run before the second one starts on the same folder. The second
// start must find the gift flag, the session count of 1 and the 1000 coins, then raise only the
// session count.
TEST_F(AdManagerStart, FirstStartOffersTheGiftAndAcceptingPaysBeforeTheMenu) {
    {
        auto r = launch();
        game::WelcomeGiftPage* page = game::WelcomeGiftPage::instance;
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->gameObject().activeInHierarchy());
        EXPECT_EQ(r->engine.prefs().getString(game::keys::IsGotWelcomeGift), "true")
            << "stored before it shows";
        EXPECT_EQ(r->engine.prefs().getInt(game::keys::SessionCount), 1);
        // Well beyond the 8 s limit of the picture wait, to show that the limit does not apply
        // while the gift is unanswered.
        r->run(20.0);
        EXPECT_EQ(r->menuLoads, 0) << "the menu waits for the gift page";
        page->AcceptPolicy();
        EXPECT_EQ(r->engine.prefs().getInt(game::keys::TotalMoney), 1000);
        EXPECT_FALSE(page->gameObject().activeInHierarchy());
        // The coins are already stored when AcceptPolicy returns, but the menu load needs a little
        // more running time.
        r->run(0.05);
        EXPECT_EQ(r->menuLoads, 1) << "no address is set: no picture can come, so no wait";
    }
    auto again = launch();
    EXPECT_FALSE(game::WelcomeGiftPage::instance->gameObject().activeInHierarchy())
        << "offered once only";
    EXPECT_EQ(again->engine.prefs().getInt(game::keys::SessionCount), 2);
    EXPECT_EQ(again->menuLoads, 1) << "a later start opens the menu at once";
    // Passes the 8 s mark, so a timer still pending from the start would show up as a second menu
    // load.
    again->run(8.1);
    EXPECT_EQ(again->menuLoads, 1);
    EXPECT_EQ(again->engine.prefs().getInt(game::keys::TotalMoney), 1000);
}

// Answering the gift and being paid are separate: closing the page releases the menu just as
// accepting does, but leaves the balance at 0.
TEST_F(AdManagerStart, ClosingTheGiftWithoutAcceptingPaysNothing) {
    auto r = launch();
    game::WelcomeGiftPage::instance->Close();
    r->run(0.1);
    EXPECT_EQ(r->menuLoads, 1);
    EXPECT_EQ(r->engine.prefs().getInt(game::keys::TotalMoney), 0);
}

// Several routes lead to the menu: the wait running out, the picture arriving and the gift page
// closing. IsMenuLoaded is set by the first to finish, and the others must then do nothing.
TEST_F(AdManagerStart, TheMenuOpensAtTheFirstWaitToEndAndNeverTwice) {
    FixtureServer server;
    server.serve("/Driving.xml", FixtureServer::Answer::silent()); // the picture stays on its way
    auto r = launch(server.url("/Driving.xml"));
    game::WelcomeGiftPage::instance->Close();
    game::AdManager& hub = *game::AdManager::instance;
    r->run(2.0);
    // A direct call with no delay stands for the picture's arrival at about 2 s, while the server
    // is still holding back the document and the 8 s wait is still running.
    hub.startOpenMenuScene(0.0f, true); // the image has arrived
    r->run(0.1);
    EXPECT_EQ(r->menuLoads, 1);
    EXPECT_TRUE(hub.IsMenuLoaded);
    hub.LoadFirstScene(); // the gift page closing once more changes nothing
    hub.startOpenMenuScene(0.0f, false);
    // With the time already run this passes 12 s, so the original 8 s wait has had its chance to
    // open the menu a second time.
    r->run(10.0);
    EXPECT_EQ(r->menuLoads, 1);
    EXPECT_EQ(
        r->engine.log().count(tl::LogLevel::Info, "-------- CallToOpenMenuScene IsFromXml=True"),
        1u);
    // An index of -1 means the text was not found: the calls that came too late leave no opening
    // line in the log either.
    EXPECT_EQ(r->logIndex("IsFromXml=False"), -1);
}

// The 8 s wait is for a picture that is on its way: a slow one is waited for, one that cannot
// come (no address, a document without a picture) is not.
TEST_F(AdManagerStart, TheMenuWaitsOnlyForAMenuPictureThatIsOnItsWay) {
    {
        // This block also answers the gift for the rest of the test. The later launches share the
        // folder, so no gift page holds back their menu.
        auto r = launch();
        game::WelcomeGiftPage::instance->AcceptPolicy();
        r->run(0.05);
        EXPECT_EQ(r->menuLoads, 1) << "no address: the menu opens as soon as the gift is answered";
    }
    FixtureServer server;
    // The document itself is answered at once and names a picture that the server then never
    // delivers, which separates a slow picture from a slow document.
    server.serveText("/Driving.xml", R"(<games><common mimg=")" + server.url("/slow.png") +
                                         R"(" linkto="" MgLink="" exitLink=""/></games>)");
    server.serve("/slow.png", FixtureServer::Answer::silent());
    {
        auto r = launch(server.url("/Driving.xml"));
        // Waiting for the request to reach the server proves that the document was read and the
        // picture asked for before the timing below begins.
        ASSERT_TRUE(r->runUntil([&] { return server.hits("/slow.png") > 0; }, 5.0));
        // This run and the next one lie on either side of the limit: the menu is still closed
        // after 7 s and open after 8.2 s.
        r->run(7.0);
        EXPECT_EQ(r->menuLoads, 0) << "a slow picture is waited for";
        r->run(1.2);
        EXPECT_EQ(r->menuLoads, 1) << "for 8 s at most";
    }
    server.serveText("/Driving.xml",
                     R"(<games><common mimg="" linkto="" MgLink="" exitLink=""/></games>)");
    auto r = launch(server.url("/Driving.xml"));
    // The bound of 3 s is well below the 8 s limit, so the menu can only have opened because the
    // wait was cut short.
    ASSERT_TRUE(r->runUntil([&] { return r->menuLoads > 0; }, 3.0))
        << "a document without a picture ends the wait once it is read";
    EXPECT_GE(r->logIndex("no menu-advertisement picture will come"), 0);
}

// The first entry of AdInPages decides whether the advertisement appears: 1 shows it and 2 does
// not, although the picture is present in both cases.
TEST(AdManager, TheMenuAdvertisementShowsOnceAndOnlyWhenEnabled) {
    for (int slot0 : {1, 2}) {
        SCOPED_TRACE(slot0);
        ServicesRun r;
        // Stored before the start so that the gift page does not come up and hold back the menu.
        r.engine.prefs().setString(game::keys::IsGotWelcomeGift, "true");
        r.start();
        game::AdManager& hub = *game::AdManager::instance;
        hub.AdInPages[0] = slot0;
        // Given directly to the hub before the next run, so no server is needed: the hub finds a
        // picture already there and has nothing to wait for.
        hub.menuAdImg = tl::Texture::solid(glm::vec4(1.0f));
        r.run(0.1);
        EXPECT_EQ(r.menuLoads, 1) << "with the image present the menu opens at once";
        r.engine.scenes().loadScene("Menu");
        r.run(0.1);
        r.run(1.0); // the page's own delay
        EXPECT_EQ(shown(game::MenuAdPage::instance), slot0 == 1);
        // The hub's own flag has to agree with the page, and must stay false when the
        // advertisement is switched off.
        EXPECT_EQ(hub.IsMenuAdOpened, slot0 == 1);
    }
}

// A start scene already past the gift, with pop-up levels chosen to overlap: level 3 is in both
// lists, 8 only in the rating list and 5 only in the sharing list.
struct HubRun : ServicesRun {
    HubRun() {
        engine.prefs().setString(game::keys::IsGotWelcomeGift, "true");
        start();
        run(0.1);
        hub = game::AdManager::instance;
        // Set after the start has run, so these lists are the ones in force when a test makes its
        // first report.
        hub->RatingPopInLevels = {3, 8};
        hub->SharingPopInLevels = {3, 5};
    }
    game::AdManager* hub = nullptr;
};

// Level 3 is in both lists, so the stored answers decide. Rating comes first; once IsRated is
// "true" the same level offers sharing; once IsFBShared is "true" as well, nothing is left to
// offer.
TEST(AdManager, ACompletedLevelOffersTheRatePopUpThenTheShareOne) {
    HubRun r;
    // The result says at once whether a pop-up will come, while the page itself appears a second
    // later: hidden at 0.9 s and up at 1.1 s.
    EXPECT_TRUE(r.hub->CheckAndDisplayPopUp(3));
    r.run(0.9);
    EXPECT_FALSE(shown(game::RatePage::instance)) << "the pop-up follows the report by a second";
    r.run(0.2);
    EXPECT_TRUE(shown(game::RatePage::instance));
    EXPECT_FALSE(shown(game::SharePage::instance)) << "rating wins over sharing";
    game::RatePage::instance->Close();

    // Closing the rate page does not count as having rated, so the flag is stored here by hand to
    // let sharing have its turn.
    r.engine.prefs().setString(game::keys::IsRated, "true");
    // Goes through the page report this time, to show that a completed level reaches the same
    // check as the direct call.
    r.hub->RunActions(game::PageType::LC, 3, 0);
    EXPECT_TRUE(r.hub->isPopUpOpened);
    r.run(1.1);
    EXPECT_TRUE(shown(game::SharePage::instance));
    EXPECT_FALSE(shown(game::RatePage::instance));

    r.engine.prefs().setString(game::keys::IsFBShared, "true");
    EXPECT_FALSE(r.hub->CheckAndDisplayPopUp(3));
    EXPECT_FALSE(r.hub->CheckAndDisplayPopUp(4)) << "a level in neither list";
}

// Level 8 is in the rating list and nothing has been rated yet, so the missing network is the only
// thing that can hold back the pop-up.
TEST(AdManager, NoPopUpWithoutANetwork) {
    HubRun r;
    r.engine.system<tl::Http>().setNetworkAvailable(false);
    r.hub->RunActions(game::PageType::LC, 8, 0);
    EXPECT_FALSE(r.hub->isPopUpOpened);
    // Longer than the one-second delay, so a pop-up that had been scheduled in spite of the flag
    // would be up by now.
    r.run(2.0);
    EXPECT_FALSE(shown(game::RatePage::instance));
    EXPECT_FALSE(shown(game::SharePage::instance));
}

TEST(AdManager, ALevelCompleteReportSubmitsAPositiveScoreAndChecksTheAchievement) {
    HubRun r;
    tl::GamesService& games = r.engine.system<tl::GamesService>();
    // Signing in takes two steps: the request is made here and answered below. Each needs some
    // running time, and the reports that follow rely on the player being signed in.
    games.authenticate(false, [](bool) {});
    r.run(0.1);
    games.answerSignIn(true);
    r.run(0.1);
    ASSERT_TRUE(games.isAuthenticated());
    // A score of 0 is not submitted, so the leaderboard still has no best score for this player.
    // Levels 4 and 1 are in neither pop-up list, so no page gets in the way.
    r.hub->RunActions(game::PageType::LC, 4, 0);
    r.run(0.1);
    EXPECT_FALSE(games.bestScore(game::PlayServicesController::kLeaderboardId));
    r.hub->RunActions(game::PageType::LC, 1, 120);
    r.run(0.1);
    EXPECT_EQ(games.bestScore(game::PlayServicesController::kLeaderboardId), 120);
    // Levels count from 1 and the list of achievements from 0, so level 1 belongs to entry 0.
    EXPECT_TRUE(games.unlocked(game::PlayServicesController::kAchievementIds[0]))
        << "level 1 unlocks the first";
    EXPECT_GE(r.logIndex("----- RunActions pageType=LC"), 0);
}

// The Menu report sets the flag during the call itself, before any time has run. The other page
// types are then reported with a level and a score, and must not bring up the rate page.
TEST(AdManager, TheMenuReportStartsTheSignInCheck) {
    HubRun r;
    r.hub->RunActions(game::PageType::Menu, 0, 0);
    EXPECT_TRUE(game::PlayServicesController::instance->IsCheckedSignIn);
    for (game::PageType page :
         {game::PageType::LvlSelection, game::PageType::LF, game::PageType::PreLF})
        r.hub->RunActions(page, 2, 50);
    r.run(0.1);
    EXPECT_FALSE(shown(game::RatePage::instance));
}

// The scene is looked for at the time of each call: the first one leaves the active scene alone
// and logs no error, and the second works as soon as the scene has been added.
TEST(AdManager, GoToPushOpensThePushPageOnlyWhereTheBuildHasOne) {
    HubRun r;
    const std::string here = r.engine.scenes().active().name();
    r.hub->GoToPush();
    r.run(0.1);
    EXPECT_EQ(r.engine.scenes().active().name(), here);
    EXPECT_EQ(r.engine.log().errorCount(), 0u) << "no load of a scene the build does not have";
    r.engine.scenes().addScene("PushController", [](tl::Scene&) {});
    r.hub->GoToPush();
    r.run(0.1);
    EXPECT_EQ(r.engine.scenes().active().name(), "PushController");
}

// Traced by list: {0, 5, 1} passes over the zero and rests on index 1, {1, 2, 3} moves through 0,
// 1, 2 and wraps to 0, and {4} stays on 0. With {0, 0, 0} there is nothing to find, and the step
// limit leaves the index at 2 instead of searching forever.
TEST(AdManager, RotationsSkipZeroEntriesForAtMostThreeSteps) {
    struct Case {
        std::vector<int> list;
        std::vector<int> positions; // after SetInitialAdIndex, then after each further advance
    };
    const Case cases[] = {
        {{0, 0, 0}, {2}},
        {{0, 5, 1}, {1}},
        {{1, 2, 3}, {0, 1, 2, 0}},
        {{4}, {0, 0}},
    };
    HubRun r;
    for (const Case& c : cases) {
        // Both rotations get the same list, so the interstitial and the video index must take the
        // same path.
        r.hub->RotationAdsList = c.list;
        r.hub->RotationVideoAdsList = c.list;
        r.hub->SetInitialAdIndex();
        std::vector<int> got{r.hub->AdIndexAtRAdsList}, video{r.hub->AdIndexAtVideoRAdsList};
        // Starts at 1 because the first position comes from SetInitialAdIndex; each later entry
        // stands for one advance.
        for (std::size_t i = 1; i < c.positions.size(); ++i) {
            // Zeroed before each advance, so that none starts with a count left over from the one
            // before.
            r.hub->RotationAdCheckCount = 0;
            r.hub->setNextInterstitialAdIndex();
            got.push_back(r.hub->AdIndexAtRAdsList);
            r.hub->RotationVideoAdCheckCount = 0;
            r.hub->setNextVideoAdIndex();
            video.push_back(r.hub->AdIndexAtVideoRAdsList);
        }
        EXPECT_EQ(got, c.positions);
        EXPECT_EQ(video, c.positions);
    }
}

// A value outside the known categories gives an empty name and not some default document.
TEST(AdManager, TheMenuAdDocumentFollowsTheCategory) {
    const std::pair<game::GameCategory, const char*> cases[] = {
        {game::GameCategory::Driving, "Driving.xml"},
        {game::GameCategory::Match3, "Match3.xml"},
        {game::GameCategory::Other, "Innovative.xml"},
        {static_cast<game::GameCategory>(9), ""}};
    for (const auto& [category, file] : cases)
        EXPECT_EQ(game::menuAdFileName(category), file);

    ServicesRun r;
    // The folder is given without a closing slash, which the hub puts in before the file name. It
    // has to be set before start(), and Driving.xml follows here without the test choosing a
    // category.
    r.settings().menuAdFolderUrl = "https://cdn.example/categoryxml";
    r.start();
    EXPECT_EQ(game::AdManager::instance->MenuAdUrl, "https://cdn.example/categoryxml/Driving.xml");
}

} // namespace
