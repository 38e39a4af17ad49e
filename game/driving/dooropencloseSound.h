#pragma once
/// On the door button: each click plays the door sound, opening first, then closing, in turn.
/// It is bound to the button's click (Button::addOnClick(sound, "Click")) rather than taking the
/// pointer itself, because the door button hides itself in the same click and a hidden object's
/// components are passed over by the pointer events.
#include "engine/scene/Component.h"

namespace game {

class dooropencloseSound : public tl::Behaviour<dooropencloseSound> {
  public:
    static void describe(tl::Methods<dooropencloseSound>& m);
    void Click();
    /// The next click plays the closing sound.
    bool isOpen() const { return isopen; }

  private:
    bool isopen = false;
};

} // namespace game
