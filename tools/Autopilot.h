#pragma once
/// A bot that plays a level through the player's own controls: it drives close under the posted
/// limit with smooth throttle changes, slows for limits, red signals and stops as a good driver
/// does (coasting from speed, the brake only where it is gentle, SlowingPlan), stands inside each
/// parking spot below the stop speed, opens and closes the doors when the door button offers it,
/// runs through stations whose boards say "NO STOP", and so completes the level with a ride the
/// passengers find comfortable.
#include <optional>

#include "engine/base/Ref.h"
#include "tools/AutopilotTrack.h"
#include "tools/FrontEndPilot.h"
#include "tools/PlatformScreensPilot.h"
#include "tools/PlayerControls.h"
#include "tools/ScreenControls.h"
#include "tools/ServicePagesPilot.h"

namespace tl {
class Engine;
class GameObject;
} // namespace tl

namespace game {
class ParkingSpot;
class TrainController;
} // namespace game

namespace tools {

class Autopilot {
  public:
    explicit Autopilot(tl::Engine& engine)
        : m_engine(engine), m_controls(engine), m_screen(engine) {}
    /// Looks at the level and works the controls; call once before each frame.
    void beforeFrame();

    /// The red signal the train last stood before, waiting for it to clear; empty when none.
    const std::string& heldAtSignal() const { return m_track.heldAtSignal(); }

    /// Display units of speed the bot stays under the limit.
    static constexpr float kLimitMargin = 2.0f;
    /// Metres (straight) within which a spot whose centre the front has passed is still the one
    /// to stand at.
    static constexpr float kPassedStop = 25.0f;

  private:
    enum class Hold { None, Throttle, Brake };
    /// Works the throttle (0..1) or the brake with whatever controls are on screen.
    void setThrottle(float value);
    void brake();
    /// Presses the control where it shows on screen (and holds it, for the cab's levers).
    bool pressAt(const FoundControl& control);
    void noteUse(ControlKind kind);
    void releasePointer();
    /// The game takes a press only from its primary pointer: while the horn's or the turn
    /// slider's finger is down a press on a cab lever is lost, and that finger's lifting ends
    /// the lever's drag. The bot checks that the throttle lever still follows its finger.
    bool throttleLeverHeld() const;
    void drive();
    /// A help pop-up holding the game (time scale 0) is closed with its own button, as a player
    /// would; true while one is being dealt with.
    bool closeHelps();
    /// Metres in a straight line from the locomotive to the centre of the nearest parking spot
    /// ahead.
    std::optional<float> distanceToNextStop(tl::GameObject& engineCollider) const;
    /// The spot to stand at: metres along the track from the front to its centre (0 once past
    /// it, kNoStop with none ahead) and the height of its rail.
    struct Stop {
        float metres;
        float height;
    };
    static constexpr float kNoStop = 1e9f;
    Stop stopAhead(tl::GameObject& engineCollider);
    /// Seconds the throttle in use takes to close from where it stands.
    float throttleEaseOff(const game::TrainController& level) const;
    /// The height of the rail under the locomotive's front.
    float frontRailHeight(tl::GameObject& engineCollider) const;

    tl::Engine& m_engine;
    PlayerControls m_controls;
    ScreenControls m_screen;                   ///< the throttle and brake, found where they show
    AutopilotTrack m_track{m_engine};          ///< limits ahead, signals, horn zones, junctions
    ServicePagesPilot m_pages{m_engine};       ///< the welcome gift and the services' dialogs
    PlatformScreensPilot m_platform{m_engine}; ///< advertisements and the games-service sign-in
    FrontEndPilot m_frontEnd{m_engine};        ///< the screens between levels
    int m_doorCooldown = 0;
    int m_brakeCooldown = 0;
    int m_helpCooldown = 0;
    float m_throttle = -1.0f;              // the throttle last set on the slider
    float m_command = 0.0f;                // the throttle wanted now, moved at a limited rate
    float m_learnt = 0.0f;                 // the throttle that holds the wanted speed, as learnt
    bool m_braking = false;                // braking down to the wanted speed
    tl::Ref<game::ParkingSpot> m_stopSpot; // the spot being run into
    Hold m_hold = Hold::None;
    bool m_releasedThisFrame = false; // a press must wait for the next frame to count as one
    float m_pressHeight = 0.0f;
    tl::Ref<tl::GameObject> m_lever; ///< the cab lever pressed last
    /// The kind of throttle and of brake used since the last stop, logged when it changes.
    ControlKind m_throttleUsed = ControlKind::None, m_brakeUsed = ControlKind::None;
};

} // namespace tools
