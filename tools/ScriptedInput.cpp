#include "tools/ScriptedInput.h"

namespace tools {

void ScriptedInput::beforeFrame(double runSeconds) {
    while (m_next < m_script.actions.size() && m_script.actions[m_next].time <= runSeconds + 1e-9)
        perform(m_script.actions[m_next++]);
}

void ScriptedInput::perform(const Action& a) {
    switch (a.kind) {
    case Action::Kind::Throttle: m_controls.setThrottle(static_cast<float>(a.value)); break;
    case Action::Kind::Brake: m_controls.tapElement("BrakeButton"); break;
    case Action::Kind::Horn: m_controls.horn(a.on); break;
    case Action::Kind::Door: m_controls.tapElement("DoorButton"); break;
    case Action::Kind::Camera: m_controls.tapElement("CamButton"); break;
    case Action::Kind::Pause: m_controls.tapElement(a.on ? "PauseButton" : "ResumeButton"); break;
    case Action::Kind::Turn:
        m_controls.tapElement(a.turn < 0 ? "TurnLeftButton" : a.turn > 0 ? "TurnRightButton" : "TurnNoneButton");
        break;
    case Action::Kind::Click: m_controls.tapElement(a.name); break;
    case Action::Kind::Tap: m_controls.tap({static_cast<float>(a.value), static_cast<float>(a.value2)}); break;
    }
}

} // namespace tools
