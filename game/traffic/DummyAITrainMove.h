#pragma once
/// Slides a dummy train backwards along its own forward axis at `Speed` m/s once started.
#include "engine/scene/Component.h"

namespace game {

class DummyAITrainMove : public tl::Behaviour<DummyAITrainMove> {
  public:
    float Speed = 1.0f;
    bool CanMove = false;

    static void describe(tl::Methods<DummyAITrainMove>& m);
    void update() override;
    void StartTrain() { CanMove = true; }
};

} // namespace game
