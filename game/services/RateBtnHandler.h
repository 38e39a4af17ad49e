#pragma once
/// A rate button on any screen: it opens the rate page through the hub, and is
/// non-interactive once the game has been rated, from the start on a screen opened after
/// rating, at once when the player rates while it is up. Sits on the object of a tl::Button.
#include "engine/scene/Component.h"
#include "game/services/RatePage.h"

namespace game {

class RateBtnHandler : public tl::Behaviour<RateBtnHandler> {
  public:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// The rate page reported a rating: the button goes non-interactive.
    void InAppSuccessCallBack();

  private:
    void stopListening();
    RateSuccessCheck::Id m_listener = 0;
};

} // namespace game
