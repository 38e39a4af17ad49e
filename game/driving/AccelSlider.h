#pragma once
/// Publishes the value of the slider on its object each frame.
#include "engine/scene/Component.h"

namespace tl {
class Slider;
}

namespace game {

class TrainController;

class AccelSlider : public tl::Behaviour<AccelSlider> {
  public:
    /// The slider's value as of this frame.
    static inline float Accel = 0.0f;
    static inline bool Breaking = false; ///< published, never written

    void awake() override;
    void update() override;

  private:
    tl::Ref<tl::Slider> mySlider;
    tl::Ref<TrainController> Controller;
};

} // namespace game
