#pragma once
/// On the door button: each click plays the door sound, opening first, then closing, in turn.
#include "engine/scene/Component.h"

namespace game {

class dooropencloseSound : public tl::Behaviour<dooropencloseSound> {
  public:
    void onPointerClick(const tl::PointerEventData& event) override;
    /// The next click plays the closing sound.
    bool isOpen() const { return isopen; }

  private:
    bool isopen = false;
};

} // namespace game
