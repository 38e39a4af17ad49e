/*
 * Fills whichever of its two labels are set, then activates its own object, so the panel appears
 * with the new texts already in place.
 */
#include "game/level/RestartPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void RestartPanel::show(const std::string& title, const std::string& line) {
    if (tl::Text* t = Title.get()) t->setText(title);
    if (tl::Text* t = Line.get()) t->setText(line);
    gameObject().setActive(true);
}

} // namespace game
