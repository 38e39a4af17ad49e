#pragma once
/// The menu camera's endless sway: a ping-pong rotate tween of 5 s after 2 s, to a yaw taken
/// from refPoint's local rotation.
#include "engine/scene/Component.h"

namespace game {

class MenuCamMove : public tl::Behaviour<MenuCamMove> {
  public:
    tl::Ref<tl::GameObject> refPoint;
    void start() override;
};

} // namespace game
