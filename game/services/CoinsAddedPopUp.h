#pragma once
/// Announces coins just added, with a thank-you line for the way they were earned, and offers
/// a video for more. Hides its own object when created; whoever paid the coins opens it.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace tl {
class GameObject;
class Text;
} // namespace tl

namespace game {

class CoinsAddedPopUp : public tl::Behaviour<CoinsAddedPopUp> {
  public:
    /// The pop-up of the run; null until one has been created.
    static inline CoinsAddedPopUp* instance = nullptr;

    /// The panel that slides in, and its close button (shown late).
    tl::Ref<tl::GameObject> PopUp;
    tl::Ref<tl::GameObject> CloseBtn;
    /// The thank-you line and the amount line.
    tl::Ref<tl::Text> Desc;
    tl::Ref<tl::Text> RewardDesc;

    static void describe(tl::Methods<CoinsAddedPopUp>& m);
    void awake() override;
    void onDestroy() override;

    /// Shows the pop-up for `Coins` just added in the way `rewardType` names.
    void Open(int Coins, RewardDescType rewardType);
    /// Hides the pop-up.
    void Close();
    /// Asks the advertising layer for a reward video paying 1000 coins (reward kind 0).
    void Watchvideorewardbuttonfunction();
};

/// The thank-you line for a reward kind; null when the kind leaves the line as it is.
const char* thankYouLine(RewardDescType rewardType);

} // namespace game
