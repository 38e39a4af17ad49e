#pragma once
/// The needle of the on-screen speed dial with its read-out; full scale is the train's top
/// speed. The needle turns clockwise on the screen as the speed rises.
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace tl {
class Text;
class RectTransform;
} // namespace tl

namespace game {

class TrainSelfControll;

class SpeedometerUI : public tl::Behaviour<SpeedometerUI> {
  public:
    float min = 0.0f, max = 240.0f; ///< the needle's angle range, degrees
    /// The needle's target angle, degrees clockwise on the screen.
    float rotValue = 0.0f;
    tl::Ref<TrainSelfControll> Scon;
    tl::Ref<tl::RectTransform> RT;
    tl::Ref<tl::Text> SpeedText;

    void start() override;
    void update() override;
    static float ClampAngle(float angle, float min, float max);

  private:
    glm::quat originalRotation{1, 0, 0, 0};
};

} // namespace game
