#pragma once
/// Plays an action script: before each frame, every action whose time has come on the run's own
/// clock is carried out through the player's controls.
#include <cstddef>

#include "tools/ActionScript.h"
#include "tools/PlayerControls.h"

namespace tools {

class ScriptedInput {
public:
    ScriptedInput(tl::Engine& engine, ActionScript script) : m_controls(engine), m_script(std::move(script)) {}
    /// Carries out the actions due by `runSeconds`.
    void beforeFrame(double runSeconds);
    bool finished() const { return m_next >= m_script.actions.size(); }

private:
    void perform(const Action& action);
    PlayerControls m_controls;
    ActionScript m_script;
    std::size_t m_next = 0;
};

} // namespace tools
