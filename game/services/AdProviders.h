#pragma once
/// Drives both advertising providers and receives their events: provider A's interstitial,
/// rewarded-video and banner objects, provider B's placements, and the player's consent
/// answers. The pages never talk to it; they go through `admanager`.
///
/// One per run: a second one destroys its own object when created; the first survives scene
/// loads.
#include <string>

#include "engine/scene/Component.h"

namespace tl {
class Prefs;
}

namespace game {

/// Where a box banner goes.
enum class BannerBoxPos {
    bottomleft = 0,
    bottomRight = 1,
    TopLeft = 2,
    TopRight = 3,
    Center = 4,
    Top = 5,
    Bottom = 6,
    CenterLeft = 7,
    CenterRight = 8
};

/// The banner places a page can ask for; each has its own provider A placement identifier.
enum class BannerSlot { BottomLeft, BottomRight, TopLeft, TopRight, Box };

class AdProviders : public tl::Behaviour<AdProviders> {
  public:
    /// The player's answer to the advertising-consent question.
    enum class UserConsent { Unset = 0, Accept = 1, Deny = 2 };

    /// The providers of the run; null until one has been created.
    static inline AdProviders* instance = nullptr;

    // Provider identifiers (build settings of the advertising accounts).
    std::string ProviderAAppId = "tracklight-a-app";
    std::string ProviderAInterstitialId = "tracklight-a-interstitial";
    std::string ProviderARewardedId = "tracklight-a-rewarded";
    std::string ProviderABannerIds[5] = {"tracklight-a-banner-bl", "tracklight-a-banner-br",
                                         "tracklight-a-banner-tl", "tracklight-a-banner-tr",
                                         "tracklight-a-banner-box"};
    std::string ProviderBGameId = "tracklight-b-game";

    static void describe(tl::Methods<AdProviders>& m);
    void awake() override;
    void start() override;
    void onDestroy() override;

    // ----- Provider A -----
    /// Creates a new interstitial object and loads it (the old one is dropped).
    void RequestInterstitial();
    bool IsInterstitialLoaded() const;
    void ShowInterstitial();
    /// Loads the rewarded-video object.
    void LoadRewardedVideo();
    bool IsRewardedVideoLoaded() const;
    void ShowRewardedVideo();
    /// Hides the banner already in the slot, then creates and loads a new one. `boxPos` places
    /// the box banner (ignored for the corners).
    void RequestBanner(BannerSlot slot, BannerBoxPos boxPos = BannerBoxPos::Center);
    void HideBanner(BannerSlot slot);
    /// Whether the slot holds a banner on the screen.
    bool BannerShown(BannerSlot slot) const;

    // ----- Provider B -----
    bool IsInterstitialReadyB() const;
    void ShowInterstitialB();
    bool IsRewardedVideoReadyB() const;
    void ShowRewardedVideoB();

    // ----- Consent (stored only; not passed on to the providers) -----
    /// Stores 1 (accept) or 2 (decline) under "UserConsent".
    void SetUserConsent(bool accept);
    /// Stores 1 (accept) or 2 (decline) under "CcpaConsent".
    void SetCCPAConsent(bool accept);
    /// The stored "UserConsent", Unset while absent (or not 1 or 2).
    UserConsent GetUserConsent() const;
    bool UserConsentWasSet() const;
    bool CCPAConsentWasSet() const;
    /// The same operations on a store directly, for screens that run without the providers.
    static void storeConsent(tl::Prefs& prefs, std::string_view key, bool accept);
    static UserConsent readConsent(const tl::Prefs& prefs, std::string_view key);

  private:
    void onRewardedVideoEarned();
    void onProviderBFinished(const std::string& placement, int result);

    int m_listenerB = 0;
    int m_banners[5] = {0, 0, 0, 0, 0};
};

} // namespace game
