#pragma once
/// Plays an action script: before each frame, every action whose time has come on the run's own
/// clock is carried out through the player's controls.
#include <cstddef>

#include "tools/ActionScript.h"
#include "tools/PlayerControls.h"

namespace tools {

class ScriptedInput {
  public:
    ScriptedInput(tl::Engine& engine, ActionScript script)
        : m_engine(engine), m_controls(engine), m_script(std::move(script)) {}
    /// Carries out the actions due by `runSeconds`.
    void beforeFrame(double runSeconds);
    bool finished() const { return m_next >= m_script.actions.size(); }

  private:
    void perform(const Action& action);
    void tap(const Action& action);
    void device(const Action& action);
    /// The turn slider is worked with a finger of its own: touch the knob, then (next frame)
    /// drag it to the side and hold it there until "turn none" lifts the finger.
    void turn(int side);
    void continueTurn();

    static constexpr int kTurnFinger = 43;
    static constexpr int kTapFinger = 44;
    /// Script fingers 0..9 are these touch ids, clear of the turn's and tap's fingers.
    static constexpr int kFirstScriptFinger = 100;
    bool m_padAttached = false;
    static constexpr float kTurnDrag = 60.0f; // pixels, well past the slider's dead zone
    tl::Engine& m_engine;
    int m_turnSide = 0;
    int m_turnStage = 0; // 0 no finger, 1 touching the knob, 2 dragged and holding
    float m_turnFromX = 0.0f, m_turnY = 0.0f;
    PlayerControls m_controls;
    ActionScript m_script;
    std::size_t m_next = 0;
};

} // namespace tools
