#include "engine/ui/MainButton.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"

namespace tl {

Button* topMainButton(Engine& engine) {
    UiEvents& ui = engine.system<UiEvents>();
    const std::vector<Graphic*> graphics = ui.graphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        GameObject& o = (*it)->gameObject();
        if (!o.getComponent<MainButton>()) continue;
        Button* button = o.getComponent<Button>();
        const RectTransform* rect = o.getComponent<RectTransform>();
        if (!button || !button->isActiveAndEnabled() || !button->interactable() || !rect) continue;
        // What a finger at the button's centre would touch: the button itself or a part of it.
        GameObject* hit = ui.raycast(rect->screenRect().center());
        for (GameObject* h = hit; h; h = h->parent())
            if (h == &o) return button;
    }
    return nullptr;
}

} // namespace tl
