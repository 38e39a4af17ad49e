/*
 * Chooses which of two ad providers shows an interstitial or a rewarded video, forwards banner
 * requests by slot, and pays the coins for a watched video. Every method looks the provider object
 * up when it is called and shows no ad while there is none. A rewarded video takes two calls:
 * ShowRewardedVideAdGeneric() stores the reward kind in the preferences, and
 * rewardOfRewardedVideo() later reads it back to decide the amount. The priority flags are
 * consulted only by the two generic entries; the methods below them test readiness themselves.
 */
#include "game/services/AdLayer.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/ui/Text.h"
#include "game/core/CoinBalance.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/TrainSelection.h"
#include "game/services/AdManager.h"
#include "game/services/AdProviders.h"
#include "game/services/CoinsAddedPopUp.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptAdmanagerInstance(admanager::instance);
} // namespace

// showInterstitialB() and showRewardedVideoB() have no entry here, so a call by name reaches them
// only through the two generic methods.
void admanager::describe(tl::Methods<admanager>& m) {
    m.add("ShowGenericVideoAd", &admanager::ShowGenericVideoAd);
    m.add("ShowRewardedVideAdGeneric", &admanager::ShowRewardedVideAdGeneric);
    m.add("showVideoAd", &admanager::showVideoAd);
    m.add("showRewardedVideoAd", &admanager::showRewardedVideoAd);
    m.add("rewardOfRewardedVideo", &admanager::rewardOfRewardedVideo);
    m.add("showbannerbottomLeft", &admanager::showbannerbottomLeft);
    m.add("showbannerbottomRight", &admanager::showbannerbottomRight);
    m.add("showbannerTopLeft", &admanager::showbannerTopLeft);
    m.add("showbannerTopRight", &admanager::showbannerTopRight);
    m.add("showBoxBanner", &admanager::showBoxBanner);
    m.add("hideBottomLeftBanner", &admanager::hideBottomLeftBanner);
    m.add("hideBottomRightBanner", &admanager::hideBottomRightBanner);
    m.add("hideTopLeftBanner", &admanager::hideTopLeftBanner);
    m.add("hideTopRightBanner", &admanager::hideTopRightBanner);
    m.add("hideBoxBanner", &admanager::hideBoxBanner);
}

void admanager::awake() {
    if (instance && instance != this) {
        engine().destroy(&gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(&gameObject());
}

void admanager::start() {
    // awake() has only asked for a duplicate to be destroyed; this test keeps one whose start()
    // still runs from requesting ads a second time.
    if (instance != this) return;
    // Ads are requested ahead of need because the show methods display only what is already
    // loaded. If no provider object exists at this moment, nothing is preloaded from here.
    if (AdProviders* providers = AdProviders::instance) {
        providers->RequestInterstitial();
        providers->LoadRewardedVideo();
    }
}

void admanager::onDestroy() {
    // A destroyed duplicate must not clear the pointer to the layer that lives on.
    if (instance == this) instance = nullptr;
}

// ----- Interstitials -----

void admanager::ShowGenericVideoAd() {
    AdProviders* providers = AdProviders::instance;
    if (!providers) return;
    // With both flags set, provider A wins. The fallback tests its own provider again, so when
    // neither has an ad nothing is shown: A first, A empty and B ready ends in
    // showInterstitialB().
    if (ProviderAFirstInter) {
        if (providers->IsInterstitialLoaded())
            showVideoAd();
        else
            showInterstitialB();
    } else if (ProviderBFirstInter) {
        if (providers->IsInterstitialReadyB())
            showInterstitialB();
        else
            showVideoAd();
    }
}

void admanager::showVideoAd() {
    AdProviders* providers = AdProviders::instance;
    // The load state is tested here as well because this is also the fallback for provider B and
    // can be called by name.
    if (providers && providers->IsInterstitialLoaded()) providers->ShowInterstitial();
}

void admanager::showInterstitialB() {
    AdProviders* providers = AdProviders::instance;
    if (providers && providers->IsInterstitialReadyB())
        providers->ShowInterstitialB();
    else
        engine().log().info("Interstitial ad not ready at the moment! Please try again later!");
}

// ----- Rewarded videos -----

void admanager::ShowRewardedVideAdGeneric(int i) {
    // The kind is stored before anything is shown, since the payment takes no argument and finds
    // it only here. It is stored even when no video follows, and the next request overwrites it.
    engine().prefs().setInt(keys::RewardKey, i);
    AdProviders* providers = AdProviders::instance;
    if (!providers) return;
    // The order is the reverse of the interstitials: with both flags set, provider B wins here.
    if (ProviderBFirstRewarded) {
        if (providers->IsRewardedVideoReadyB())
            showRewardedVideoB();
        else
            showRewardedVideoAd();
    } else if (ProviderAFirstRewarded) {
        if (providers->IsRewardedVideoLoaded())
            showRewardedVideoAd();
        else
            showRewardedVideoB();
    }
}

void admanager::showRewardedVideoAd() {
    AdProviders* providers = AdProviders::instance;
    if (!providers) return;
    if (providers->IsRewardedVideoLoaded()) {
        providers->ShowRewardedVideo();
    } else {
        // The generic entry gets here only when provider B is first and not ready; a direct call
        // can get here at any time.
        providers->LoadRewardedVideo();
        engine().log().info("Rewarded Video ad not loaded");
    }
}

void admanager::showRewardedVideoB() {
    AdProviders* providers = AdProviders::instance;
    if (providers && providers->IsRewardedVideoReadyB())
        providers->ShowRewardedVideoB();
    else
        engine().log().info("Rewarded video is not ready at the moment! Please try again later!");
}

// Each call pays anew, so it must be made once per watched video. The amount follows the kind
// stored last, whichever video was shown.
void admanager::rewardOfRewardedVideo() {
    tl::Prefs& prefs = engine().prefs();
    const int kind = prefs.getInt(keys::RewardKey);
    if (kind == 0) {
        // The toasts show the hub's figure; the coins paid are always the layer's own.
        const int total = addCoins(engine(), kVideoReward);
        // The coins are already paid at this point. The hub and the pop-up only report it, and
        // either may be absent.
        AdManager* hub = AdManager::instance;
        const std::string figure = hub ? std::to_string(hub->RewardToWatchAnotherVideo) : "";
        if (hub) hub->ShowToast(figure + " coins added successfully");
        if (CoinsAddedPopUp* popUp = CoinsAddedPopUp::instance) popUp->Close();
        if (hub) hub->ShowToast(figure + " Coins added successfully");
        engine().log().info("video reward paid: " + std::to_string(kVideoReward) +
                            " coins, balance " + std::to_string(total));
    } else if (kind == 1) {
        // The garage's balance label is refreshed with every other one.
        const int total = addCoins(engine(), kGarageVideoReward);
        engine().log().info("video reward paid: " + std::to_string(kGarageVideoReward) +
                            " coins, balance " + std::to_string(total));
    }
}

// ----- Banners -----

void admanager::showbannerbottomLeft() {
    // Banner calls read no priority flag. Each show method has a hide method that passes the same
    // slot.
    if (AdProviders* p = AdProviders::instance) p->RequestBanner(BannerSlot::BottomLeft);
}
void admanager::showbannerbottomRight() {
    if (AdProviders* p = AdProviders::instance) p->RequestBanner(BannerSlot::BottomRight);
}
void admanager::showbannerTopLeft() {
    if (AdProviders* p = AdProviders::instance) p->RequestBanner(BannerSlot::TopLeft);
}
void admanager::showbannerTopRight() {
    if (AdProviders* p = AdProviders::instance) p->RequestBanner(BannerSlot::TopRight);
}
void admanager::showBoxBanner(int i) {
    // The range is tested before the cast, so no value outside the enumeration reaches the
    // provider, and before the provider lookup, so a bad index is logged even without one.
    // Position 8 passes; 9 is refused.
    if (i < 0 || i > static_cast<int>(BannerBoxPos::CenterRight)) {
        engine().log().error("showBoxBanner: no box position " + std::to_string(i));
        return;
    }
    if (AdProviders* p = AdProviders::instance)
        p->RequestBanner(BannerSlot::Box, static_cast<BannerBoxPos>(i));
}
void admanager::hideBottomLeftBanner() {
    if (AdProviders* p = AdProviders::instance) p->HideBanner(BannerSlot::BottomLeft);
}
void admanager::hideBottomRightBanner() {
    if (AdProviders* p = AdProviders::instance) p->HideBanner(BannerSlot::BottomRight);
}
void admanager::hideTopLeftBanner() {
    if (AdProviders* p = AdProviders::instance) p->HideBanner(BannerSlot::TopLeft);
}
void admanager::hideTopRightBanner() {
    if (AdProviders* p = AdProviders::instance) p->HideBanner(BannerSlot::TopRight);
}
// One slot serves all the box positions, so hiding needs no index.
void admanager::hideBoxBanner() {
    if (AdProviders* p = AdProviders::instance) p->HideBanner(BannerSlot::Box);
}

} // namespace game
