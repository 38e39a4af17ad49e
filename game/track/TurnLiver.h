#pragma once
/// The 3D turn lever in the cab, picked through `Cam`: dragged sideways beyond 1% of the screen
/// width it tilts to that side and requests it; the request stays after release until
/// ResetTurnLiver.
#include <optional>

#include "engine/scene/Component.h"

namespace tl {
class Camera;
} // namespace tl

namespace game {

class TrainController;

class TurnLiver : public tl::Behaviour<TurnLiver> {
  public:
    tl::Ref<tl::Camera> Cam;
    bool dragging = false;
    float direction = 0.0f; ///< drag as a fraction of the screen width, positive to the right

    static constexpr float kThreshold = 0.01f;
    static constexpr float kTilt = 40.0f; ///< degrees about the lever's z axis

    static void describe(tl::Methods<TurnLiver>& m) {
        m.add("ResetTurnLiver", &TurnLiver::ResetTurnLiver);
    }
    void start() override;
    void update() override;
    void onDisable() override;
    void ResetTurnLiver();

  private:
    void dismissTurnHelp();

    std::optional<int> m_held; ///< the pointer that pressed the lever, until it lifts
    float firstPos = 0.0f;
    float curPos = 0.0f;
    tl::Ref<TrainController> Controller;
};

} // namespace game
