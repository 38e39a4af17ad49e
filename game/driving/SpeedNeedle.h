#pragma once
/// The needle of the cab's speed gauge with its 3D read-out; full scale is 300 display units
/// whatever the train.
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace tl {
class TextMesh;
}

namespace game {

class TrainSelfControll;

class SpeedNeedle : public tl::Behaviour<SpeedNeedle> {
  public:
    /// Display units at which the needle reaches `max`.
    static constexpr float kFullScale = 300.0f;
    float min = 0.0f, max = 270.0f; ///< the needle's angle range, degrees
    /// The needle's target angle, degrees about its forward axis.
    float rotValue = 0.0f;
    tl::Ref<tl::TextMesh> SpeedText;
    tl::Ref<TrainSelfControll> Scon;

    void start() override;
    void update() override;
    static float ClampAngle(float angle, float min, float max);

  private:
    glm::quat originalRotation{1, 0, 0, 0};
};

} // namespace game
