/*
 * Sets the object's position once, at start, from the bar's fill: a half-filled bar gives x 0.15,
 * while y and z stay unchanged.
 */
#include "game/frontend/scrollscript.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace game {

void scrollscript::start() {
    const tl::Image* bar = ScrollImage.get();
    if (!bar) return;
    glm::vec3 p = transform().position();
    p.x = bar->fillAmount() * kTravel;
    transform().setPosition(p);
}

void scrollscript::remapReferences(const tl::CloneMap& map) {
    map.remap(ScrollImage);
}

} // namespace game
