#pragma once
/// What the player asks for this frame, whatever the device: the keyboard through the key
/// bindings and the game controller through its fixed layout. Game code asks for actions
/// (`pressed(ControlAction::Pause)`), never for keys or buttons.
///
/// The controller's layout: right trigger the throttle (its value), left trigger the brake
/// (held while pulled past half), A horn, Y camera, X the pop-up's main button, D-pad left and
/// right the branch, Start pause, B back.
///
/// `engine.system<game::PlayerInput>()` loads the bindings from the settings store when first
/// asked for; setBindings() applies and stores new ones.
#include <optional>

#include "engine/scene/EngineSystem.h"
#include "game/core/KeyBindings.h"

namespace tl {
class Engine;
class Input;
} // namespace tl

namespace game {

class PlayerInput : public tl::EngineSystem {
  public:
    explicit PlayerInput(tl::Engine& engine);

    const KeyBindings& bindings() const { return m_bindings; }
    /// Applies the bindings at once and stores them under "SettingsKeyBindings".
    void setBindings(const KeyBindings& bindings);

    /// Held this frame by any device.
    bool held(ControlAction action) const;
    /// Began this frame on some device while no device held it before.
    bool pressed(ControlAction action) const;
    /// Ended this frame: no device holds it any more.
    bool released(ControlAction action) const;

    /// The controller's throttle trigger, 0..1, while it is pulled or on the frame it came back
    /// to rest; nothing while it rests, so the on-screen throttle keeps its value then.
    std::optional<float> throttleTrigger() const {
        return m_throttleMoved || m_throttle > 0.0f ? std::optional(m_throttle) : std::nullopt;
    }

    /// Works out this frame's actions (after the engine's Input).
    void beforeUpdate() override;

    /// How far the brake trigger is pulled before it brakes.
    static constexpr float kBrakeTriggerPull = 0.5f;

  private:
    bool padHeld(ControlAction action) const;

    tl::Engine& m_engine;
    tl::Input& m_input;
    KeyBindings m_bindings;
    std::array<bool, kControlActionCount> m_held{}, m_wasHeld{};
    float m_throttle = 0.0f;
    bool m_throttleMoved = false;
};

/// Presses the main button of the pop-up on top (or, with none up, of the screen), as a
/// finger's click would; false when no main button is on screen.
bool pressMainButton(tl::Engine& engine);

} // namespace game
