/*
 * Passes the game's ad requests to the advertising platform and turns finished videos into
 * rewards. `awake` claims the single instance and initialises both providers, then `start`
 * registers one lasting listener for provider B; provider A gets a fresh listener with every load
 * request instead. Completed views from both providers end in `admanager`'s
 * `rewardOfRewardedVideo`, which is skipped when no layer exists. Banner ids are kept per slot,
 * and consent answers go straight to the preferences without touching either provider.
 */
#include "game/services/AdProviders.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/services/Ads.h"
#include "game/core/PrefKeys.h"
#include "game/services/AdLayer.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptAdProvidersInstance(AdProviders::instance);
} // namespace

namespace {

// Translates by name rather than by casting, so the two enums need not share an order or
// numbering. The switch has no default; the return after it catches a value outside the
// enumerators, such as 9 cast from an integer, and centres the banner.
tl::BannerPosition positionOf(BannerBoxPos p) {
    switch (p) {
    case BannerBoxPos::bottomleft:
        return tl::BannerPosition::BottomLeft;
    case BannerBoxPos::bottomRight:
        return tl::BannerPosition::BottomRight;
    case BannerBoxPos::TopLeft:
        return tl::BannerPosition::TopLeft;
    case BannerBoxPos::TopRight:
        return tl::BannerPosition::TopRight;
    case BannerBoxPos::Center:
        return tl::BannerPosition::Center;
    case BannerBoxPos::Top:
        return tl::BannerPosition::Top;
    case BannerBoxPos::Bottom:
        return tl::BannerPosition::Bottom;
    case BannerBoxPos::CenterLeft:
        return tl::BannerPosition::CenterLeft;
    case BannerBoxPos::CenterRight:
        return tl::BannerPosition::CenterRight;
    }
    return tl::BannerPosition::Center;
}

// Shared by the readiness check and the show call for provider B, so both ask about the same
// placement.
constexpr const char* kRewardedPlacement = "rewardedVideo";

} // namespace

// The strings are the names callers look methods up by, so they have to stay the same even if the
// C++ methods are renamed.
void AdProviders::describe(tl::Methods<AdProviders>& m) {
    m.add("RequestInterstitial", &AdProviders::RequestInterstitial);
    m.add("LoadRewardedVideo", &AdProviders::LoadRewardedVideo);
    m.add("SetUserConsent", &AdProviders::SetUserConsent);
    m.add("SetCCPAConsent", &AdProviders::SetCCPAConsent);
}

void AdProviders::awake() {
    // A duplicate leaves before initialising the providers, so they are set up only by the
    // instance that survives.
    if (instance && instance != this) {
        engine().destroy(&gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(&gameObject());
    tl::AdsPlatform& ads = engine().system<tl::AdsPlatform>();
    ads.initializeA(ProviderAAppId);
    ads.initializeB(ProviderBGameId);
}

void AdProviders::start() {
    // Keeps a duplicate from registering its own listener, which would make one finished provider
    // B ad pay twice.
    if (instance != this) return;
    // The platform holds the callback and may fire it after this component has gone, so it
    // captures a `Ref` that then yields null instead of a raw `this`.
    tl::Ref<AdProviders> self(this);
    m_listenerB = engine().system<tl::AdsPlatform>().addListenerB(
        [self](const std::string& placement, tl::AdShowResult result) {
            if (AdProviders* p = self.get())
                p->onProviderBFinished(placement, static_cast<int>(result));
        });
}

void AdProviders::onDestroy() {
    // A duplicate being destroyed must not clear `instance` or take down what belongs to the
    // survivor.
    if (instance != this) return;
    instance = nullptr;
    // Uses `findSystem` and tests the result, because the platform may already be gone when the
    // object is destroyed during shutdown.
    if (auto* ads = engine().findSystem<tl::AdsPlatform>()) {
        if (m_listenerB) ads->removeListenerB(m_listenerB);
        for (int id : m_banners)
            if (id) ads->hideBannerA(id);
    }
}

// ----- Provider A -----

void AdProviders::RequestInterstitial() {
    // The callbacks capture the log by reference, so the engine's log has to outlive the listener
    // handed to the platform.
    tl::Log& log = engine().log();
    tl::AdsPlatform::InterstitialListener l;
    l.loaded = [&log] { log.info("Ad Loaded"); };
    l.failedToLoad = [&log](const std::string& message) { log.info("couldnt load ad " + message); };
    l.opened = [&log] { log.info("HandleAdOpened event received"); };
    l.leavingApplication = [&log] { log.info("HandleAdLeavingApplication event received"); };
    tl::Ref<AdProviders> self(this);
    l.closed = [self, &log] {
        log.info("Ad Closed");
        // A shown interstitial is used up: the next one is asked for at once.
        if (AdProviders* p = self.get()) p->RequestInterstitial();
    };
    engine().system<tl::AdsPlatform>().loadInterstitialA(ProviderAInterstitialId, std::move(l));
}

bool AdProviders::IsInterstitialLoaded() const {
    return engine().system<tl::AdsPlatform>().isInterstitialLoadedA();
}

void AdProviders::ShowInterstitial() {
    engine().system<tl::AdsPlatform>().showInterstitialA();
}

// Payment hangs on the `rewarded` event alone; `closed` only writes a log line, so a video closed
// early earns nothing. Unlike the interstitial, no new video is requested on closing, so the
// caller has to load the next one.
void AdProviders::LoadRewardedVideo() {
    tl::Log& log = engine().log();
    tl::AdsPlatform::RewardedListener l;
    l.failedToLoad = [&log](const std::string&) { log.info("Video not loaded"); };
    l.opening = [&log] { log.info("Video Loading"); };
    l.closed = [&log] { log.info("Video Loading failed"); };
    l.leavingApplication = [&log] { log.info("when user clicks the video and open a new window"); };
    tl::Ref<AdProviders> self(this);
    l.rewarded = [self](const std::string&, double) {
        if (AdProviders* p = self.get()) p->onRewardedVideoEarned();
    };
    engine().system<tl::AdsPlatform>().loadRewardedA(ProviderARewardedId, std::move(l));
}

bool AdProviders::IsRewardedVideoLoaded() const {
    return engine().system<tl::AdsPlatform>().isRewardedLoadedA();
}

void AdProviders::ShowRewardedVideo() {
    engine().system<tl::AdsPlatform>().showRewardedA();
}

// Provider A's reward path. Without an advertising layer the log line is still written but nothing
// is paid.
void AdProviders::onRewardedVideoEarned() {
    engine().log().info("Provider A rewarded video watched: paying the reward");
    if (admanager* layer = admanager::instance) layer->rewardOfRewardedVideo();
}

void AdProviders::RequestBanner(BannerSlot slot, BannerBoxPos boxPos) {
    // Empties the slot first, since storing the new id below would otherwise lose the old one and
    // leave its banner with no way to hide it.
    HideBanner(slot);
    // The slot's enumerator value indexes both `m_banners` and `ProviderABannerIds`, so the order
    // of `BannerSlot` must match those five entries. For example, `Box` with `BannerBoxPos::Top`
    // uses index 4 and shows a medium rectangle at the top.
    const auto index = static_cast<std::size_t>(slot);
    tl::BannerPosition position = tl::BannerPosition::Center;
    switch (slot) {
    case BannerSlot::BottomLeft:
        position = tl::BannerPosition::BottomLeft;
        break;
    case BannerSlot::BottomRight:
        position = tl::BannerPosition::BottomRight;
        break;
    case BannerSlot::TopLeft:
        position = tl::BannerPosition::TopLeft;
        break;
    case BannerSlot::TopRight:
        position = tl::BannerPosition::TopRight;
        break;
    case BannerSlot::Box:
        position = positionOf(boxPos);
        break;
    }
    const tl::BannerSize size =
        slot == BannerSlot::Box ? tl::BannerSize::MediumRectangle : tl::BannerSize::Banner;
    m_banners[index] =
        engine().system<tl::AdsPlatform>().showBannerA(ProviderABannerIds[index], size, position);
}

void AdProviders::HideBanner(BannerSlot slot) {
    // Taken by reference so the reset below reaches the array. An id of 0 marks an empty slot,
    // which makes hiding twice harmless.
    int& id = m_banners[static_cast<std::size_t>(slot)];
    if (id) engine().system<tl::AdsPlatform>().hideBannerA(id);
    id = 0;
}

bool AdProviders::BannerShown(BannerSlot slot) const {
    const int id = m_banners[static_cast<std::size_t>(slot)];
    // A stored id only says that a banner was requested; the platform decides whether it is on the
    // screen. An empty slot answers false without asking it.
    return id && engine().system<tl::AdsPlatform>().bannerShownA(id);
}

// ----- Provider B -----

bool AdProviders::IsInterstitialReadyB() const {
    return engine().system<tl::AdsPlatform>().isReadyB(tl::AdsPlatform::kInterstitialPlacement);
}

void AdProviders::ShowInterstitialB() {
    engine().system<tl::AdsPlatform>().showB(std::string(tl::AdsPlatform::kInterstitialPlacement));
}

bool AdProviders::IsRewardedVideoReadyB() const {
    return engine().system<tl::AdsPlatform>().isReadyB(kRewardedPlacement);
}

void AdProviders::ShowRewardedVideoB() {
    engine().system<tl::AdsPlatform>().showB(kRewardedPlacement);
}

// The result arrives as an int, so the class declaration can do without the platform's
// `AdShowResult`; it is cast back here.
void AdProviders::onProviderBFinished(const std::string& placement, int result) {
    // Every placement pays when watched to the end, interstitials included: the reward is
    // whatever kind the last request stored.
    switch (static_cast<tl::AdShowResult>(result)) {
    case tl::AdShowResult::Finished:
        engine().log().info("Provider B " + placement + " watched to the end: paying the reward");
        if (admanager* layer = admanager::instance) layer->rewardOfRewardedVideo();
        break;
    case tl::AdShowResult::Failed:
        engine().log().error("The ad did not finish due to an error.");
        break;
    // A skipped ad pays nothing and is not an error, so it is passed over silently.
    case tl::AdShowResult::Skipped:
        break;
    }
}

// ----- Consent -----

void AdProviders::storeConsent(tl::Prefs& prefs, std::string_view key, bool accept) {
    // Writes 1 or 2 and never 0, which leaves 0 free to mean that no answer has been given.
    prefs.setInt(key, accept ? static_cast<int>(UserConsent::Accept)
                             : static_cast<int>(UserConsent::Deny));
}

AdProviders::UserConsent AdProviders::readConsent(const tl::Prefs& prefs, std::string_view key) {
    // A missing key reads as 0 and so becomes `Unset`, as does any unexpected number: a stored 7
    // gives `Unset` too.
    const int v = prefs.getInt(key, 0);
    return v == 1 ? UserConsent::Accept : v == 2 ? UserConsent::Deny : UserConsent::Unset;
}

void AdProviders::SetUserConsent(bool accept) {
    storeConsent(engine().prefs(), keys::UserConsent, accept);
}

void AdProviders::SetCCPAConsent(bool accept) {
    storeConsent(engine().prefs(), keys::CcpaConsent, accept);
}

AdProviders::UserConsent AdProviders::GetUserConsent() const {
    return readConsent(engine().prefs(), keys::UserConsent);
}

bool AdProviders::UserConsentWasSet() const {
    // Tests only that the key exists, not its value, so a stored number other than 1 or 2 counts
    // as set here although `GetUserConsent` reports `Unset`.
    return engine().prefs().hasKey(keys::UserConsent);
}

bool AdProviders::CCPAConsentWasSet() const {
    return engine().prefs().hasKey(keys::CcpaConsent);
}

} // namespace game
