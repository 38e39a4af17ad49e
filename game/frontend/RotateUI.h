#pragma once
/// Spins its object about its own forward axis, a fixed angle each frame (a loading wheel, a
/// shine behind a reward).
#include "engine/scene/Component.h"

namespace game {

class RotateUI : public tl::Behaviour<RotateUI> {
  public:
    /// Degrees per frame; negative turns the other way.
    float speed = 0.0f;

    void update() override;
};

} // namespace game
