#pragma once
/// A door of the train, opened and closed at the station stops.
#include "engine/scene/Component.h"

namespace tl {
class Animator;
}

namespace game {

/// One door of the train; its animator has the triggers "Open" and "Close".
class Door : public tl::Behaviour<Door> {
  public:
    static void describe(tl::Methods<Door>& m);
    void awake() override;
    void OpenDoor();
    void CloseDoor();

  private:
    tl::Ref<tl::Animator> Anim;
};

} // namespace game
