#pragma once
/// On each driven wheel of an AI train: held frozen until "StartTrain" (unless `CanMove` is set
/// in the scene), then turned by a constant torque about its own x axis once every frame.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class Rigidbody;
}

namespace game {

class AiTrainMove : public tl::Behaviour<AiTrainMove> {
  public:
    bool CanMove = false;
    /// Torque about the wheel's own x axis (N·m), added once per rendered frame.
    int SpeedOfTrain = 0;
    tl::Ref<tl::Rigidbody> rb;

    static void describe(tl::Methods<AiTrainMove>& m);
    void awake() override;
    void update() override;
    void remapReferences(const tl::CloneMap& map) override;
    void StartTrain();
};

} // namespace game
