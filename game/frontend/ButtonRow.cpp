/*
 * Shows the buttons whose hasTarget answers true and closes the gaps between them. start and
 * update both call arrange, which asks again each time but touches the buttons when the answers
 * have changed.
 */
#include "game/frontend/ButtonRow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ButtonRow::start() {
    arrange();
}

void ButtonRow::update() {
    arrange();
}

void ButtonRow::arrange() {
    std::vector<bool> shown;
    shown.reserve(buttons.size());
    int count = 0;
    for (const Entry& entry : buttons) {
        const bool on = !entry.hasTarget || entry.hasTarget();
        shown.push_back(on);
        if (on) ++count;
    }
    // Changes to firstX, spacing or layOut therefore take effect at the next change in visibility.
    if (shown == m_shown) return;
    m_shown = shown;

    // Centred, three buttons 200 apart around 0 start at -200 and follow at 0 and 200.
    float x = centred ? firstX - spacing * static_cast<float>(count - 1) / 2.0f : firstX;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        tl::GameObject* button = buttons[i].button.get();
        if (!button) continue;
        button->setActive(shown[i]);
        if (!shown[i] || !layOut) continue;
        if (auto* rect = button->getComponent<tl::RectTransform>())
            rect->setAnchoredPosition({x, rect->anchoredPosition().y});
        x += spacing;
    }
}

} // namespace game
