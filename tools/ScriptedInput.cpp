/*
 * Carries out a list of timed actions as button taps, touches and device input. beforeFrame()
 * first completes a turn begun on an earlier frame, then performs the due actions in list order;
 * the cursor never goes back, so an action runs once and one listed behind a later time waits for
 * it. perform() sends named controls to PlayerControls and the rest to tap(), device() or turn().
 * The turn's finger can stay down across frames, which is why it has an id apart from the others.
 */
#include "tools/ScriptedInput.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace tools {

void ScriptedInput::beforeFrame(double runSeconds) {
    // Must come before the loop: a knob touched in the loop is then dragged on the next frame. The
    // other way round, touch and drag would fall in the same frame.
    continueTurn();
    // All actions that are due run in this one frame. The margin covers rounding in a summed
    // clock: ten steps of 0.1 add up to 0.9999999999999999, and an action at 1.0 should still run
    // then.
    while (m_next < m_script.actions.size() && m_script.actions[m_next].time <= runSeconds + 1e-9)
        perform(m_script.actions[m_next++]);
}

void ScriptedInput::perform(const Action& a) {
    switch (a.kind) {
    case Action::Kind::Throttle:
        m_controls.setThrottle(static_cast<float>(a.value));
        break;
    case Action::Kind::Brake:
        m_controls.tapElement("BrakeButton");
        break;
    case Action::Kind::Horn:
        m_controls.horn(a.on);
        break;
    case Action::Kind::Door:
        m_controls.tapElement("DoorButton");
        break;
    case Action::Kind::Camera:
        m_controls.tapElement("CamButton");
        break;
    case Action::Kind::Pause:
        m_controls.tapElement(a.on ? "PauseButton" : "ResumeButton");
        break;
    case Action::Kind::Turn:
        turn(a.turn);
        break;
    case Action::Kind::Click:
        // A click that finds nothing is what a script writer most needs to hear about.
        if (!m_controls.tapElement(a.name))
            m_engine.log().info("actions line " + std::to_string(a.line) + ": nothing called " +
                                a.name + " is on screen");
        break;
    case Action::Kind::Tap:
        tap(a);
        break;
    case Action::Kind::Key:
    case Action::Kind::Pad:
    case Action::Kind::Axis:
    case Action::Kind::Back:
    case Action::Kind::Touch:
        device(a);
        break;
    }
}

void ScriptedInput::tap(const Action& a) {
    tl::Input& input = m_engine.system<tl::Input>();
    // Script positions are given on a 1280 by 800 screen and scaled to the real one: (640, 400)
    // becomes (960, 600) at 1920 by 1200. The touch ends where it begins, and if the beginning is
    // refused the end is not sent.
    const glm::vec2 at = glm::vec2(static_cast<float>(a.value), static_cast<float>(a.value2)) /
                         glm::vec2(1280.0f, 800.0f) * input.screenSize();
    // A finger of its own, so a tap is a touch to everything that reads touches and the primary
    // pointer to the interface and to code that reads the mouse.
    if (!input.touchBegin(kTapFinger, at.x, at.y) || !input.touchEnd(kTapFinger, at.x, at.y))
        m_engine.log().info("actions line " + std::to_string(a.line) +
                            ": the tap could not be made");
}

void ScriptedInput::device(const Action& a) {
    tl::Input& input = m_engine.system<tl::Input>();
    // Stays true unless an input call below returns false, which is what triggers the log line at
    // the end.
    bool made = true;
    switch (a.kind) {
    case Action::Kind::Key: {
        // The name must be one that keyFromName() knows, since its result is dereferenced at once;
        // the pad names below depend on the same rule.
        const tl::Key key = *tl::keyFromName(a.name);
        made = a.on ? input.pressKey(key) : input.releaseKey(key);
        break;
    }
    case Action::Kind::Pad:
    case Action::Kind::Axis:
        // The script's controller is plugged in by its first use.
        if (!m_padAttached) input.padAttached(true);
        m_padAttached = true;
        if (a.kind == Action::Kind::Axis)
            made = input.setPadAxis(*tl::padAxisFromName(a.name), static_cast<float>(a.value));
        else if (a.on)
            made = input.pressPadButton(*tl::padButtonFromName(a.name));
        else
            made = input.releasePadButton(*tl::padButtonFromName(a.name));
        break;
    case Action::Kind::Back:
        // The release is sent only if the press was accepted.
        made = input.pressKey(tl::Key::Back) && input.releaseKey(tl::Key::Back);
        break;
    case Action::Kind::Touch: {
        const glm::vec2 at = glm::vec2(static_cast<float>(a.value), static_cast<float>(a.value2)) /
                             glm::vec2(1280.0f, 800.0f) * input.screenSize();
        // Script finger 3 becomes touch id 103.
        const int id = kFirstScriptFinger + a.finger;
        made = a.phase == Action::Phase::Down   ? input.touchBegin(id, at.x, at.y)
               : a.phase == Action::Phase::Move ? input.touchMove(id, at.x, at.y)
                                                : input.touchEnd(id, at.x, at.y);
        break;
    }
    default:
        break;
    }
    // The input names what it refused (a key already down, a finger that is not).
    if (!made)
        m_engine.log().info("actions line " + std::to_string(a.line) +
                            ": the input refused this action");
}

void ScriptedInput::turn(int side) {
    tl::Input& input = m_engine.system<tl::Input>();
    // Lifts the finger of an earlier turn first, so that the same id can touch again; this has to
    // happen before the stored position is overwritten.
    if (m_turnStage > 0) input.touchEnd(kTurnFinger, m_turnFromX, m_turnY);
    m_turnStage = 0;
    m_turnSide = side;
    // Side 0 means no turn: the finger is up and stays up.
    if (side == 0) return;
    glm::vec2 at;
    // With no knob on screen, or a refused touch, the stage stays 0, so no drag follows and no
    // lift is sent later. The position is read only after centreOf() has succeeded.
    if (!m_controls.centreOf("TurnKnob", at) || !input.touchBegin(kTurnFinger, at.x, at.y)) return;
    m_turnFromX = at.x;
    m_turnY = at.y;
    m_turnStage = 1;
}

void ScriptedInput::continueTurn() {
    // Only a fresh touch is dragged, and only once: from stage 2 on the finger rests where it is.
    // With the knob at x 200, side -1 drags it to 140 and side 1 to 260.
    if (m_turnStage != 1) return;
    m_engine.system<tl::Input>().touchMove(
        kTurnFinger, m_turnFromX + static_cast<float>(m_turnSide) * kTurnDrag, m_turnY);
    m_turnStage = 2;
}

} // namespace tools
