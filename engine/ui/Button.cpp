/*
 * Runs the click listeners only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace tl {

void Button::click() {
    if (m_interactable) m_onClick.invoke();
}

} // namespace tl
