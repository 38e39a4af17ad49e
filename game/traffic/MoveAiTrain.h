#pragma once
/// Moves its object along world axes every frame while "CanMoveAiTrain" holds 0: per set flag
/// by min(Speed × frame time, 2.5) metres, in the order −z, +z, +x, −x.
#include "engine/scene/Component.h"

namespace game {

class MoveAiTrain : public tl::Behaviour<MoveAiTrain> {
  public:
    bool MovingXPlus = false, MovingXMinus = false, MovingZPlus = false, MovingZMinus = false;
    /// Metres per second along each set axis.
    float Speed = 0.0f;

    /// The farthest one flag moves the object in one frame (metres).
    static constexpr float kMaxStep = 2.5f;

    void start() override;
    void update() override;
};

} // namespace game
