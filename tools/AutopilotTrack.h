#pragma once
/// The autopilot's duties at track features: it keeps to the limit posted ahead and stands
/// before a red signal until it clears (a cap on its speed), sounds the horn through every horn
/// zone, and drags the turn slider to the branch the route's turn indicator shows before each
/// junction. Horn and slider are worked with fingers of their own (touches), so they do not
/// disturb the pointer the driving controls use.
#include <optional>
#include <string>

#include "engine/rail/TrackAhead.h"

namespace tl {
class Engine;
class GameObject;
class RailTrain;
} // namespace tl

namespace tools {

struct SlowingPlan;

class AutopilotTrack {
  public:
    explicit AutopilotTrack(tl::Engine& engine) : m_engine(engine) {}

    /// The highest speed (display units) allowed now by the limits ahead and red signals, slowing
    /// for them by `plan`, with the rail under the front at height `railHeight`. Large when
    /// nothing ahead asks for less.
    float speedCap(const SlowingPlan& plan, float railHeight) const;
    /// The name of the red signal the last speedCap() stood the train before (the cap was 0
    /// for it); empty when none held it.
    const std::string& heldAtSignal() const { return m_heldAtSignal; }
    /// Horn and turn requests for this frame.
    void beforeFrame(tl::GameObject& engineCollider);
    /// Lifts the horn and slider fingers (when the level is in an action or over).
    void release();

    static constexpr int kHornTouch = 41;
    static constexpr int kTurnTouch = 42;
    /// Metres before a horn zone the horn is already held.
    static constexpr float kHornLead = 25.0f;
    /// Metres before a junction's trigger the slider is dragged.
    static constexpr float kTurnLead = 120.0f;

  private:
    /// An AI-train trigger still ahead of the locomotive, nearer than the signal
    /// (`signalAhead` metres on), will set `signal` to red when the train runs into it.
    bool turnedRedAhead(const tl::RailTrain& rails, const tl::GameObject& signal,
                        float signalAhead) const;
    /// The player's train while it is on the rails.
    const tl::RailTrain* playerRails() const;
    /// Metres along the track from the train's front to `place`, the way it will go.
    std::optional<float> alongTrack(const tl::RailTrain& rails, const tl::GameObject& place,
                                    float reach) const;
    void hornFor(tl::GameObject& engineCollider);
    void turnFor(tl::GameObject& engineCollider);

    tl::Engine& m_engine;
    mutable tl::TrackAhead m_along; // keeps the nearest points it has worked out
    bool m_horn = false;
    int m_turnStage = 0; // 0 none, 1 finger down, 2 dragged
    bool m_turnLeft = false;
    float m_turnFromX = 0.0f;
    mutable std::string m_heldAtSignal;
};

} // namespace tools
