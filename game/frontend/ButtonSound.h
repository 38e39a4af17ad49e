#pragma once
/// Plays the click effect when its button is clicked.
#include "engine/scene/Component.h"

namespace game {

class ButtonSound : public tl::Behaviour<ButtonSound> {
  public:
    /// The sound manager's click effect.

    void onPointerClick(const tl::PointerEventData& data) override;
};

} // namespace game
