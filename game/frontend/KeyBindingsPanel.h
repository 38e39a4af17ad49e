#pragma once
/// The controls section of the settings page: each keyboard action with its two keys. A press
/// on a key's button waits for the next key, which takes that place (and leaves the action it
/// had before, so a key does one thing); the back key, through the settings page, cancels the
/// wait. Changes are applied and
/// stored at once through game::PlayerInput.
#include <array>
#include <optional>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/KeyBindings.h"

namespace tl {
class GameObject;
class Text;
} // namespace tl

namespace game {

class KeyBindingsPanel : public tl::Behaviour<KeyBindingsPanel> {
  public:
    /// The captions of the key buttons, two per action in listing order.
    std::array<tl::Ref<tl::Text>, kControlActionCount * KeyBindings::kKeysPerAction> KeyTexts;
    /// The line that says what to do.
    tl::Ref<tl::Text> Hint;

    static void describe(tl::Methods<KeyBindingsPanel>& m);
    void onEnable() override;
    void onDisable() override;
    /// Waits for the key of place `index` (action × 2 + slot).
    void Capture(int index);
    /// Back to the default keys.
    void ResetKeys();
    /// Whether a key press is awaited.
    bool capturing() const { return m_capture.has_value(); }
    /// Stops waiting, keeping the old key (what the back key does).
    void cancelCapture();

    void update() override;
    void remapReferences(const tl::CloneMap& map) override;

  private:
    void refresh();
    std::optional<int> m_capture;
};

} // namespace game
