#pragma once
#include "engine/scene/Component.h"
#include "game/track/FineTrigger.h"

namespace game {

class Signal : public tl::Behaviour<Signal> {
  public:
    tl::Ref<tl::GameObject> RedLight;
    tl::Ref<tl::GameObject> GreenLight;
    tl::Ref<tl::GameObject> FineTrigger; ///< active only while red
    tl::Ref<tl::GameObject> Gate;        ///< the arm: world z 0° at stop, 90° at clear

    static constexpr float kStopAngle = 0.0f; ///< degrees about z
    static constexpr float kClearAngle = 90.0f;
    static constexpr float kArmSeconds = 5.0f;

    static void describe(tl::Methods<Signal>& m) {
        m.add("Stop", &Signal::Stop);
        m.add("Go", &Signal::Go);
    }
    void start() override;
    /// Red: red lamp on, green off, fine trigger armed, the arm turns to stop.
    void Stop();
    /// Green: red lamp off, green on, fine trigger off, the arm turns to clear.
    void Go();
    /// The signal shows red (its fine trigger is armed).
    bool isRed() const;

  private:
    void turnArm(float zDegrees);
};

} // namespace game
