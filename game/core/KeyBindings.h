#pragma once
/// Which keys do what: the game's keyboard actions, each with up to two keys, their defaults,
/// and the text they are stored as under "SettingsKeyBindings".
///
/// Stored text: one `Action=Key[,Key]` entry per action, entries separated by ';', names as
/// actionName() and tl::keyName() write them, e.g. "ThrottleUp=W,Up;Brake=Space;Horn=" (an
/// action with nothing after '=' has no key). An action the text leaves out keeps its default
/// keys, minus any the text gives to another action. A key does one thing: a key named twice
/// makes the text bad.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace tl {
class Prefs;
class Log;
} // namespace tl

namespace game {

/// What a key can ask of the game, in the order the settings page lists them.
enum class ControlAction : std::uint8_t {
    ThrottleUp,
    ThrottleDown,
    Brake,
    Horn,
    Camera,
    TurnLeft,
    TurnRight,
    Pause,
    Back,
    Confirm,
};
inline constexpr std::size_t kControlActionCount = 10;

/// Every action, in listing order.
const std::array<ControlAction, kControlActionCount>& allControlActions();
/// The name in the stored text: "ThrottleUp", "Brake", "Confirm"...
std::string_view actionName(ControlAction action);
/// The words a player reads on the settings page: "Throttle up", "Brake", "Press the pop-up's
/// button"...
std::string_view actionLabel(ControlAction action);
/// The action of a stored name; nothing for an unknown one.
std::optional<ControlAction> actionFromName(std::string_view name);

class KeyBindings {
  public:
    static constexpr std::size_t kKeysPerAction = 2;

    /// W / Up throttle up, S / Down throttle down, Space brake, H horn, C camera, A / Left and
    /// D / Right the branch, P pause, Back (Escape) back, Enter the pop-up's main button.
    static KeyBindings defaults();

    /// The action's keys, at most kKeysPerAction, the first one first; empty when unbound.
    const std::vector<tl::Key>& keys(ControlAction action) const;
    /// The action a key is bound to, if any.
    std::optional<ControlAction> actionOf(tl::Key key) const;

    /// Puts `key` in the action's place `slot` (0 or 1; a slot past the action's keys adds it
    /// at the end). The key leaves whatever action had it before, so it does one thing.
    /// std::invalid_argument for a slot of kKeysPerAction or more.
    void bind(ControlAction action, std::size_t slot, tl::Key key);
    /// Takes the key in place `slot` off the action (nothing when there is none).
    void unbind(ControlAction action, std::size_t slot);

    /// Whether a key of the action is held, went down, came up this frame.
    bool held(const tl::Input& input, ControlAction action) const;
    bool pressed(const tl::Input& input, ControlAction action) const;
    bool released(const tl::Input& input, ControlAction action) const;

    /// The stored text (see the file comment); fromText(toText()) gives the same bindings.
    std::string toText() const;
    /// Reads a stored text. On a fault returns false with the reason in `error` and leaves
    /// `out` untouched.
    static bool fromText(std::string_view text, KeyBindings& out, std::string& error);

    bool operator==(const KeyBindings&) const = default;

  private:
    std::array<std::vector<tl::Key>, kControlActionCount> m_keys;
};

/// The bindings in the store: the defaults when the key is absent; the defaults, with an error
/// line naming the fault, when the stored text is bad (the stored text is left as it is).
KeyBindings loadKeyBindings(const tl::Prefs& prefs, tl::Log& log);
/// Stores the bindings; false when the store refused the write.
bool saveKeyBindings(tl::Prefs& prefs, const KeyBindings& bindings);

} // namespace game
