// The advertising layer: provider order for interstitials and rewarded videos, payments by
// reward kind, banners per page, one layer per run, and the consent answers.
#include <gtest/gtest.h>

#include "engine/services/WebView.h"
#include "engine/ui/Text.h"
#include "game/core/BalanceLabel.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/TrainSelection.h"
#include "game/services/AdManager.h"
#include "game/services/AdServicesFixture.h"
#include "game/services/CoinsAddedPopUp.h"
#include "game/services/NewBannerHandler.h"

namespace {

using testing_support::AdServices;

// One flag per provider sets both of its formats, so no case here can have a provider ready for
// interstitials but not for rewarded videos. The result belongs in the AdServices constructor,
// which stores it before the layer is built and then runs the two frames in which the first loads
// complete.
tl::AdReadiness readiness(bool a, bool b) {
    tl::AdReadiness r;
    r.interstitialA = r.rewardedA = a;
    r.interstitialB = r.rewardedB = b;
    return r;
}

// Expected at Info level when provider A is first and neither provider is ready; the same request
// with B first logs no such line.
const char* kInterstitialNotReady =
    "Interstitial ad not ready at the moment! Please try again later!";
const char* kVideoNotReady = "Rewarded video is not ready at the moment! Please try again later!";

// The flags give the order and readiness makes the choice: with A first but only B ready, B's card
// is shown. With both flags false nothing is shown even though both providers are ready.
TEST(AdLayer, InterstitialComesFromTheFirstReadyProviderInTheBuildsOrder) {
    const struct {
        bool aFirst, bFirst, aReady, bReady;
        const char* shown; // provider of the card, "" for none
        bool notReadyLine;
    } cases[] = {
        {true, false, true, true, "A", false},  {true, false, false, true, "B", false},
        {true, false, false, false, "", true},  {false, true, true, true, "B", false},
        {false, true, true, false, "A", false}, {false, true, false, false, "", false},
        {true, true, false, true, "B", false},  {false, false, true, true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "A first " << c.aFirst << ", B first " << c.bFirst
                                        << ", A ready " << c.aReady << ", B ready " << c.bReady);
        // Each case gets a world of its own, so no card or log line from an earlier case can
        // satisfy or spoil the checks below.
        AdServices w(readiness(c.aReady, c.bReady));
        w.layer->ProviderAFirstInter = c.aFirst;
        w.layer->ProviderBFirstInter = c.bFirst;
        w.layer->ShowGenericVideoAd();
        EXPECT_EQ(w.ads.cardProvider(), c.shown);
        // Compared in both directions, so the line appearing in a case that does not expect it
        // fails as well.
        EXPECT_EQ(w.engine.log().has(tl::LogLevel::Info, kInterstitialNotReady), c.notReadyLine);
    }
}

// Follows one interstitial through its life: loaded by the fixture's first frames, used up by
// being shown, and replaced after the card is closed.
TEST(AdLayer, ProviderAInterstitialIsReplacedOnceClosed) {
    AdServices w;
    w.layer->ProviderAFirstInter = true;
    w.layer->ShowGenericVideoAd();
    ASSERT_EQ(w.ads.cardProvider(), "A");
    // Checked while the card is still up: showing has already used up the loaded interstitial, and
    // the next one comes only after the close.
    EXPECT_FALSE(game::AdProviders::instance->IsInterstitialLoaded());
    // Runs to the end of the card, closes it and gives the layer two frames, which is enough for
    // the replacement to load.
    ASSERT_TRUE(w.watchCard());
    EXPECT_TRUE(w.engine.log().has(tl::LogLevel::Info, "Ad Closed"));
    EXPECT_TRUE(game::AdProviders::instance->IsInterstitialLoaded())
        << "a new interstitial was loaded";
    EXPECT_EQ(w.coins(), 0) << "provider A's interstitials pay nothing";
}

// The second provider is the fallback here too: B first with only A ready shows A. With both flags
// true and both providers ready, B wins. The line for "nothing ready" differs by order, so each of
// those cases names its own text.
TEST(AdLayer, RewardedVideoComesFromTheFirstReadyProviderInTheBuildsOrder) {
    const struct {
        bool aFirst, bFirst, aReady, bReady;
        const char* shown;
        const char* line; // a not-ready line, or null
    } cases[] = {
        {false, true, true, true, "B", nullptr},
        {false, true, true, false, "A", nullptr},
        {false, true, false, false, "", "Rewarded Video ad not loaded"},
        {true, false, true, true, "A", nullptr},
        {true, false, false, true, "B", nullptr},
        {true, false, false, false, "", kVideoNotReady},
        {true, true, true, true, "B", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "A first " << c.aFirst << ", B first " << c.bFirst
                                        << ", A ready " << c.aReady << ", B ready " << c.bReady);
        AdServices w(readiness(c.aReady, c.bReady));
        w.layer->ProviderAFirstRewarded = c.aFirst;
        w.layer->ProviderBFirstRewarded = c.bFirst;
        w.layer->ShowRewardedVideAdGeneric(0);
        EXPECT_EQ(w.ads.cardProvider(), c.shown);
        // A null line means the log is not looked at for that case, not that it must be free of
        // such lines.
        if (c.line) {
            EXPECT_TRUE(w.engine.log().has(tl::LogLevel::Info, c.line));
        }
    }
}

// The reward kind is written whether or not a provider is chosen, so a request that shows no card
// still changes what a later payment would read.
TEST(AdLayer, WithBothRewardedFlagsFalseARequestOnlyStoresTheRewardKind) {
    AdServices w;
    w.layer->ProviderAFirstRewarded = w.layer->ProviderBFirstRewarded = false;
    w.layer->ShowRewardedVideAdGeneric(1);
    w.frames(2);
    // The fallback of -1 keeps a missing key from passing as a stored kind.
    EXPECT_EQ(w.engine.prefs().getInt(game::keys::RewardKey, -1), 1);
    EXPECT_FALSE(w.ads.cardShowing());
    EXPECT_EQ(w.coins(), 0);
}

// Kind 0 pays 1000 and kind 1 pays 500, while 2 and -1 pay nothing. From a balance of 40 the
// totals are therefore 1040, 540, 40 and 40, the same for both providers.
TEST(AdLayer, WatchedVideoPaysByTheStoredKind) {
    const struct {
        int kind;
        int coins;
    } cases[] = {{0, 1000}, {1, 500}, {2, 0}, {-1, 0}};
    for (const bool providerB : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << c.kind << (providerB ? " from B" : " from A"));
            AdServices w;
            // A balance other than zero shows that the reward is added to the stored money and
            // does not overwrite it.
            w.engine.prefs().setInt(game::keys::TotalMoney, 40);
            // Exactly one of the two flags is true in each pass, which fixes the provider the card
            // must come from.
            w.layer->ProviderBFirstRewarded = providerB;
            w.layer->ProviderAFirstRewarded = !providerB;
            w.layer->ShowRewardedVideAdGeneric(c.kind);
            ASSERT_EQ(w.ads.cardProvider(), providerB ? "B" : "A");
            ASSERT_TRUE(w.watchCard());
            EXPECT_EQ(w.coins(), 40 + c.coins);
            // The fallback is -9 because -1 is itself one of the kinds tested; a missing key would
            // otherwise look like a kept kind.
            EXPECT_EQ(w.engine.prefs().getInt(game::keys::RewardKey, -9), c.kind)
                << "the kind is kept";
        }
    }
}

// Three different amounts are in play so that none can stand in for another: the pop-up is opened
// with 500, the hub's figure for the toast is 250, and the payment for kind 0 is 1000.
TEST(AdLayer, CoinsVideoAddsExactly1000WhateverTheToastShowsAndClosesThePopUp) {
    AdServices w;
    w.object("Hub")->addComponent<game::AdManager>([](game::AdManager& hub) {
        hub.RewardToWatchAnotherVideo = 250;
        hub.setEnabled(false); // only its figure and toasts take part
    });
    auto* popUp = w.object("CoinsAddedPopUp")->addComponent<game::CoinsAddedPopUp>();
    popUp->Open(500, game::RewardDescType::WatchVideo);
    w.layer->ProviderBFirstRewarded = true;
    // The button goes through the same path as a direct request: it stores kind 0 and brings up a
    // card, and the coins come only once that card has been watched.
    popUp->Watchvideorewardbuttonfunction();
    EXPECT_EQ(w.engine.prefs().getInt(game::keys::RewardKey, -1), 0);
    ASSERT_TRUE(w.watchCard());
    EXPECT_EQ(w.coins(), 1000);
    EXPECT_FALSE(popUp->gameObject().activeSelf());
    EXPECT_TRUE(w.engine.log().has(tl::LogLevel::Info, "toast: 250 coins added successfully"));
    // The log line and the toast on screen are separate texts that differ in the capital of
    // "Coins", so each is checked in its own spelling.
    EXPECT_EQ(w.engine.system<tl::WebView>().toastText(), "250 Coins added successfully");
}

// Kind 0 stays stored throughout, so a payment made by mistake in either half would show up as
// 1000 coins.
TEST(AdLayer, SkippedOrFailedVideoPaysNothing) {
    AdServices w;
    w.layer->ProviderBFirstRewarded = true;
    w.layer->ShowRewardedVideAdGeneric(0);
    ASSERT_TRUE(w.ads.cardSkippable());
    // Ends the card early in place of watchCard, which would run it to its end. The two frames
    // after it give the layer time to receive the result before the coins are read.
    w.ads.skipCard();
    w.frames(2);
    EXPECT_EQ(w.coins(), 0);

    // A show that cannot be filled finishes as failed: logged, not paid.
    w.ads.readiness().rewardedB = false;
    // Called on the providers directly, because the layer would turn to provider A when B is not
    // ready and the failed result would never come about.
    game::AdProviders::instance->ShowRewardedVideoB();
    w.frames(2);
    EXPECT_EQ(w.coins(), 0);
    EXPECT_TRUE(w.engine.log().has(tl::LogLevel::Error, "The ad did not finish due to an error."));
}

// Unlike provider A's interstitials, B's go through the payment by stored kind. No rewarded video
// is asked for here: the kind 1 left in the preferences is enough to make the interstitial pay
// 500.
TEST(AdLayer, ProviderBInterstitialWatchedToTheEndPaysTheLastStoredKind) {
    AdServices w(readiness(false, true));
    w.engine.prefs().setInt(game::keys::RewardKey, 1);
    w.layer->ProviderBFirstInter = true;
    w.layer->ShowGenericVideoAd();
    ASSERT_EQ(w.ads.cardProvider(), "B");
    ASSERT_TRUE(w.watchCard());
    EXPECT_EQ(w.coins(), 500);
}

// Kind 1 adds 500 to the stored 250, and the text must read 750 without the scene being loaded
// again.
TEST(AdLayer, GarageRewardShowsTheNewBalanceInTheMoneyText) {
    AdServices w;
    w.engine.prefs().setInt(game::keys::TotalMoney, 250);
    tl::Text* money = w.object("MoneyAvailText")->addComponent<tl::Text>();
    money->gameObject().addComponent<game::BalanceLabel>(); // as the garage's balance has it
    w.object("Garage")->addComponent<game::TrainSelection>(
        [&](game::TrainSelection& t) { t.MoneyAvailText = money; });
    // The text shows the stored balance only after a frame has run, so the starting value is
    // checked after this.
    w.frames(1);
    ASSERT_EQ(money->text(), "250");
    w.layer->ProviderBFirstRewarded = true;
    w.layer->ShowRewardedVideAdGeneric(1);
    ASSERT_TRUE(w.watchCard());
    EXPECT_EQ(money->text(), "750");
}

// The second scene builds the same service objects again. The instances from the first scene must
// stay the registered ones, and the newly built copies must be gone.
TEST(AdLayer, OneLayerPerRunSurvivesSceneLoads) {
    AdServices w;
    // Taken before the load, so the checks below compare identity: a new object put in the place
    // of the old one would fail even with the count at one.
    game::admanager* first = w.layer;
    game::AdProviders* providers = game::AdProviders::instance;
    game::PlayServicesController* games = game::PlayServicesController::instance;
    w.engine.scenes().addScene("Other", [](tl::Scene& s) { content::buildAdServiceObjects(s); });
    w.engine.scenes().loadScene("Other");
    // Lets the scene load take effect and the second set of objects go away before they are
    // counted.
    w.frames(3);
    EXPECT_EQ(game::admanager::instance, first);
    EXPECT_EQ(game::AdProviders::instance, providers);
    EXPECT_EQ(game::PlayServicesController::instance, games);
    EXPECT_EQ(w.engine.findObjectsOfType<game::admanager>().size(), 1u);
    EXPECT_EQ(w.engine.findObjectsOfType<game::PlayServicesController>().size(), 1u);
    EXPECT_EQ(w.engine.findObjectsOfType<game::AdProviders>().size(), 1u);
}

TEST(NewBannerHandler, APageShowsItsBannersWhileEnabled) {
    AdServices w;
    tl::GameObject* page = w.object("Page");
    // Kept inactive while the handler is added and configured, so that the later activation is
    // what brings the banners up, with all the flags already in place.
    page->setActive(false);
    page->addComponent<game::NewBannerHandler>([](game::NewBannerHandler& h) {
        h.bannerBottomLeft = true;
        h.bannerTopRight = true;
        h.BannerBox = true;
        h.bannerBoxPos = game::BannerBoxPos::CenterLeft;
    });
    auto* providers = game::AdProviders::instance;
    page->setActive(true);
    EXPECT_TRUE(providers->BannerShown(game::BannerSlot::BottomLeft));
    EXPECT_TRUE(providers->BannerShown(game::BannerSlot::TopRight));
    EXPECT_TRUE(providers->BannerShown(game::BannerSlot::Box));
    EXPECT_FALSE(providers->BannerShown(game::BannerSlot::TopLeft));
    // Two corners and the box make three; the top-left corner was not asked for and stays empty.
    EXPECT_EQ(w.ads.bannersShownA(), 3);

    // Asking again replaces the corner's banner rather than stacking a second one.
    w.layer->showbannerbottomLeft();
    w.frames(1);
    EXPECT_EQ(w.ads.bannersShownA(), 3);

    // Deactivating the page takes down its corner banners and its box together, including the
    // corner banner that was asked for a second time.
    page->setActive(false);
    w.frames(1);
    EXPECT_EQ(w.ads.bannersShownA(), 0);
}

// Both answers use the same stored form, 1 for yes and 2 for no. A refusal is thus a value of its
// own and counts as an answer given, distinct from never having been asked.
TEST(AdProviders, ConsentAnswersAreStoredAndReadBack) {
    AdServices w;
    auto* p = game::AdProviders::instance;
    EXPECT_EQ(p->GetUserConsent(), game::AdProviders::UserConsent::Unset);
    EXPECT_FALSE(p->UserConsentWasSet());
    EXPECT_FALSE(p->CCPAConsentWasSet());
    p->SetUserConsent(true);
    p->SetCCPAConsent(false);
    EXPECT_EQ(w.engine.prefs().getInt(game::keys::UserConsent), 1);
    EXPECT_EQ(w.engine.prefs().getInt(game::keys::CcpaConsent), 2);
    EXPECT_EQ(p->GetUserConsent(), game::AdProviders::UserConsent::Accept);
    // A later answer replaces the earlier one, so consent can be withdrawn; it still counts as set
    // afterwards.
    p->SetUserConsent(false);
    EXPECT_EQ(p->GetUserConsent(), game::AdProviders::UserConsent::Deny);
    EXPECT_TRUE(p->UserConsentWasSet());
    EXPECT_TRUE(p->CCPAConsentWasSet());
}

} // namespace
