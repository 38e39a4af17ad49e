#pragma once
/// A body's speed in metres per second (no display factor), measured each frame.
#include "engine/scene/Component.h"

namespace tl {
class Rigidbody;
}

namespace game {

class TrainSpeed : public tl::Behaviour<TrainSpeed> {
  public:
    float MaxSpeed = 0.0f; ///< scene data; not read
    /// Metres per second of the rigid body on the same object.
    float CurSpeed = 0.0f;

    void awake() override;
    void update() override;

  private:
    tl::Ref<tl::Rigidbody> rb;
};

} // namespace game
