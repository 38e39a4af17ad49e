#pragma once
/// Puts the game into full-screen mode at its very first start: full screen is switched off
/// when the object is created and on a second later, and "EnableFullScreen" remembers that it
/// has been done. Later starts leave the screen mode alone.
#include "engine/scene/Component.h"

namespace game {

class FullScreenSwitch : public tl::Behaviour<FullScreenSwitch> {
  public:
    /// Game seconds between switching full screen off and on.
    static constexpr float kSwitchDelay = 1.0f;

    static void describe(tl::Methods<FullScreenSwitch>& m);
    void awake() override;

    /// Full screen on, and "EnableFullScreen" = 1.
    void EnableFullScreen();
};

} // namespace game
