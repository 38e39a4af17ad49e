#pragma once
/// Across the player's track past a signal; active while the signal is red.
#include <string>

#include "engine/scene/Component.h"
#include "game/track/Signal.h"

namespace game {

class FineTrigger : public tl::Behaviour<FineTrigger> {
  public:
    static constexpr int kFine = -100;
    /// The message shown (red) with the fine.
    static inline const std::string kMessage = "Signal Crossed \"-100XP";
    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
