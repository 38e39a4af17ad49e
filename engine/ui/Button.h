#pragma once
/// A push button: a press and release on it (a click) calls its listeners.
#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/ui/Listeners.h"

namespace tl {

class Button : public Behaviour<Button> {
  public:
    /// A button that is not interactable ignores the pointer.
    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable) { m_interactable = interactable; }

    void addOnClick(std::function<void()> listener) { m_onClick.add(std::move(listener)); }
    /// Calls `target`'s named method (see Messages.h) on each click; std::invalid_argument,
    /// binding nothing, when the target's type has no method of that name.
    void addOnClick(Component& target, std::string_view method) { m_onClick.add(target, method); }
    /// The same with a fixed argument, as for `PauseGame(true)`.
    void addOnClick(Component& target, std::string_view method, MessageArg argument) {
        m_onClick.add(target, method, std::move(argument));
    }
    Listeners<>& onClick() { return m_onClick; }

    /// What a click does: calls the listeners, when the button is interactable.
    void click();

    void onPointerClick(const PointerEventData&) override { click(); }
    void remapReferences(const CloneMap& map) override { m_onClick.remapReferences(map); }

  private:
    bool m_interactable = true;
    Listeners<> m_onClick;
};

} // namespace tl
