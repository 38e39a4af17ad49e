/*
 * Merges the keyboard bindings and the controller's state into one held flag per action, once a
 * frame. beforeUpdate() saves the last frame's flags and then samples both devices; held(),
 * pressed() and released() answer from those two arrays without reading a device again. Moving
 * from a key to a button without a gap therefore makes no new press. New bindings reach the flags
 * at the next beforeUpdate().
 */
#include "game/core/PlayerInput.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/MainButton.h"

namespace game {

namespace {
/// The controller's button for an action, where the layout gives it one.
std::optional<tl::PadButton> padButtonFor(ControlAction action) {
    switch (action) {
    case ControlAction::Horn:
        return tl::PadButton::A;
    case ControlAction::Camera:
        return tl::PadButton::Y;
    case ControlAction::Confirm:
        return tl::PadButton::X;
    case ControlAction::TurnLeft:
        return tl::PadButton::DpadLeft;
    case ControlAction::TurnRight:
        return tl::PadButton::DpadRight;
    case ControlAction::Pause:
        return tl::PadButton::Start;
    case ControlAction::Back:
        return tl::PadButton::B;
    default:
        return std::nullopt;
    }
}
} // namespace

PlayerInput::PlayerInput(tl::Engine& engine)
    : m_engine(engine), m_input(engine.system<tl::Input>()),
      m_bindings(loadKeyBindings(engine.prefs(), engine.log())) {}

void PlayerInput::setBindings(const KeyBindings& bindings) {
    // Applied before the write, so a refused write still leaves the new keys working.
    m_bindings = bindings;
    if (!saveKeyBindings(m_engine.prefs(), bindings))
        m_engine.log().error("The key bindings could not be stored; they last for this run");
}

bool PlayerInput::padHeld(ControlAction action) const {
    // The left trigger is an axis, so it counts as held strictly above the limit: 0.5 is off, 0.51
    // brakes.
    if (action == ControlAction::Brake)
        return m_input.padAxis(tl::PadAxis::LeftTrigger) > kBrakeTriggerPull;
    const std::optional<tl::PadButton> button = padButtonFor(action);
    return button && m_input.getPadButton(*button);
}

void PlayerInput::beforeUpdate() {
    // Must come before the loop overwrites m_held, or no press or release would ever show.
    m_wasHeld = m_held;
    for (ControlAction a : allControlActions()) {
        const auto i = static_cast<std::size_t>(a);
        m_held[i] = m_bindings.held(m_input, a) || padHeld(a);
    }
    const float throttle = m_input.padAxis(tl::PadAxis::RightTrigger);
    // Compared before the old value is replaced: going from 0.3 to 0 still counts as moved, so
    // throttleTrigger() reports the 0 once.
    m_throttleMoved = throttle != m_throttle;
    m_throttle = throttle;
    // The main button is pressed like a click of the interface, before the frame's update.
    if (pressed(ControlAction::Confirm)) pressMainButton(m_engine);
}

bool PlayerInput::held(ControlAction a) const {
    return m_held[static_cast<std::size_t>(a)];
}
bool PlayerInput::pressed(ControlAction a) const {
    const auto i = static_cast<std::size_t>(a);
    return m_held[i] && !m_wasHeld[i];
}
bool PlayerInput::released(ControlAction a) const {
    const auto i = static_cast<std::size_t>(a);
    return !m_held[i] && m_wasHeld[i];
}

bool pressMainButton(tl::Engine& engine) {
    tl::Button* button = tl::topMainButton(engine);
    if (!button) return false;
    button->click();
    return true;
}

} // namespace game
