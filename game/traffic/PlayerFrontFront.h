#pragma once
/// The locomotive's front marker; a collision with it changes nothing.
#include "engine/scene/Component.h"

namespace game {

class PlayerFrontFront : public tl::Behaviour<PlayerFrontFront> {
  public:
    void onCollisionEnter(const tl::Collision&) override {}
};

} // namespace game
