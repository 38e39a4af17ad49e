#pragma once
/// The advertising layer's entry points for the pages: interstitials and rewarded videos from
/// the two providers in the build's priority order, banners, and the payment of video rewards.
/// `instance` is null until the start scene has created the layer; a second layer destroys its
/// own object when created, the first survives scene loads. (The file is not named after
/// `admanager`: a name differing from AdManager.h only in case breaks checkouts on
/// case-insensitive file systems.)
#include "engine/scene/Component.h"

namespace game {

class admanager : public tl::Behaviour<admanager> {
  public:
    /// The layer of the run; null until one has been created.
    static inline admanager* instance = nullptr;

    // Priority flags of the build. With both flags of a kind false, that kind is never shown.
    /// Interstitials: provider A first.
    bool ProviderAFirstInter = false;
    /// Interstitials: provider B first (read only when ProviderAFirstInter is false).
    bool ProviderBFirstInter = false;
    /// Rewarded videos: provider A first (read only when ProviderBFirstRewarded is false).
    bool ProviderAFirstRewarded = false;
    /// Rewarded videos: provider B first.
    bool ProviderBFirstRewarded = false;

    /// Coins a kind-0 reward adds to "TotalMoney".
    static constexpr int kVideoReward = 1000;
    /// Coins a kind-1 reward (the garage's) adds.
    static constexpr int kGarageVideoReward = 500;

    static void describe(tl::Methods<admanager>& m);
    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Shows an interstitial from the first provider that has one ready; nothing otherwise.
    void ShowGenericVideoAd();
    /// Stores the reward kind under "RewardKey", then shows a rewarded video.
    void ShowRewardedVideAdGeneric(int i);
    /// Provider A interstitial, when loaded.
    void showVideoAd();
    /// Provider A rewarded video; when none is loaded, one is loaded for next time.
    void showRewardedVideoAd();
    /// Pays the reward of the kind stored under "RewardKey" (0: 1000 coins, 1: 500 coins,
    /// others nothing). The key is left as it is.
    void rewardOfRewardedVideo();

    // Provider A banners.
    void showbannerbottomLeft();
    void showbannerbottomRight();
    void showbannerTopLeft();
    void showbannerTopRight();
    /// A box banner at a `BannerBoxPos` (0..8); other values are refused with an error line.
    void showBoxBanner(int i);
    void hideBottomLeftBanner();
    void hideBottomRightBanner();
    void hideTopLeftBanner();
    void hideTopRightBanner();
    void hideBoxBanner();

  private:
    void showInterstitialB();
    void showRewardedVideoB();
};

} // namespace game
