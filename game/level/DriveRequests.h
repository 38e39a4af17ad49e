#pragma once
/// Who sets the throttle `Accel` and the brake `Breaking` of the level controller, and in what
/// order. Every control hands its wish to the controller (`TrainController::requestThrottle`,
/// `requestBrake`); the controller is the only writer of the two values and applies each
/// request when it is made, so what a control asks for is seen by the controls after it in the
/// same frame. A frame takes them in the order of `DriveControl`:
///
///  1. `Restart`: a restart from a save point shuts the throttle (a button, before the updates).
///  2. `StationStop`: a parking spot's arrival shuts the throttle and brakes (physics step).
///  3. `ScreenSlider`: the controller's update: a raised throttle lets the brake go, then the
///     throttle slider on screen is copied (only while it shows).
///  4. `KeysAndPad`: the keyboard and the game controller in the cab view (`DriverInput`).
///  5. `CabThrottle`: the cab's throttle lever while it is dragged (`AccelLiver`).
///  6. `CabBrake`: the cab's brake lever pressed or let go (`Break3D`).
///  7. `BrakeButton`: the brake button on screen (`HaltBreak`, run late in the frame).
///
/// Steps 4 to 6 are not engine updates of their own: the controls join the controller
/// (`DriveTurn`) and the controller runs them at the end of its update in this order, however
/// the level's objects were made. So in the cab view the lever's throttle is the one the drive
/// gets, never the copy of a slider made after it; and a brake on screen always has the last
/// word. The autopilot drives through these same controls.
#include <cstdint>

namespace game {

enum class DriveControl : std::uint8_t {
    Restart,
    StationStop,
    ScreenSlider,
    KeysAndPad,
    CabThrottle,
    CabBrake,
    BrakeButton,
};

/// "station stop", "cab throttle", … for logs and test messages.
const char* nameOf(DriveControl who);

/// One request of a frame, as the controller recorded it.
struct DriveRequest {
    DriveControl who = DriveControl::ScreenSlider;
    bool brake = false; ///< a brake request (`value` 1 on, 0 off); otherwise a throttle
    float value = 0.0f;
};

/// A control that acts in the controller's update instead of an update of its own.
class DriveTurn {
  public:
    /// The control's work of one frame.
    virtual void driveTurn() = 0;

  protected:
    ~DriveTurn() = default;
};

} // namespace game
