#pragma once
/// On the level's "GameManager": the keyboard and the game controller drive through the same
/// controls a finger uses, so the rules' effects, log lines and helps are the same. The
/// throttle keys move the throttle slider (and, in the cab view, the throttle lever with it) at
/// a rate that takes kThrottleSweepSeconds from 0 to full; the controller's throttle trigger
/// sets it to the trigger's value. The brake is the brake button, or in the cab view the brake
/// lever, and in either it brakes while the key is held: let go, the brake lets go and the train
/// coasts, so a stop is dosed by how long the key is held. The horn sounds while held, the camera
/// key is the camera button, the turn keys ask for a branch while held; pause and back open and
/// close the pause panel. Controls hidden from the finger (a station's camera shot) are hidden from
/// the keys.
#include "engine/scene/Component.h"
#include "game/level/DriveRequests.h"

namespace game {

class TrainController;
class AccelLiver;
class Break3D;

/// Runs in the level controller's update (DriveTurn), after the slider's copy and before the
/// cab's levers.
class DriverInput : public tl::Behaviour<DriverInput>, public DriveTurn {
  public:
    static constexpr float kThrottleSweepSeconds = 1.5f;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void driveTurn() override;

  private:
    void togglePause(TrainController& level);
    void throttle(TrainController& level);
    void brake(TrainController& level);
    void horn(TrainController& level);
    void camera(TrainController& level);
    void turn(TrainController& level);
    /// Whether the screen's throttle and brake are up.
    bool screenControls(const TrainController& level) const;
    /// The train's cab levers, when the cab view drives with them.
    AccelLiver* cabThrottle(const TrainController& level) const;
    Break3D* cabBrake(const TrainController& level) const;

    bool m_horn = false;
    tl::Ref<Break3D> m_heldBrake;
    bool m_buttonBrake = false; ///< the key pressed the brake button and is still held
    int m_turn = 0;             ///< -1 left, 1 right, 0 none asked by the keys
};

} // namespace game
