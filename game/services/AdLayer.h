#pragma once
/// The advertising layer's entry points for the pages: interstitials and rewarded videos from
/// the two providers in the build's priority order. `instance` is null until the start scene has
/// created the layer.
#include "engine/scene/Component.h"

namespace game {

class admanager : public tl::Behaviour<admanager> {
  public:
    /// The layer of the run; null until one has been created.
    static inline admanager* instance = nullptr;

    static void describe(tl::Methods<admanager>& m);
    void awake() override;
    void onDestroy() override;

    /// Shows an interstitial from the first provider that has one ready.
    void ShowGenericVideoAd();
    /// Stores the reward kind under "RewardKey", then shows a rewarded video.
    void ShowRewardedVideAdGeneric(int i);
};

} // namespace game
