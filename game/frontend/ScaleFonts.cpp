/*
 * Recomputes a text's font size and anchored position from the current screen size in each late
 * update, so both follow a resize.
 */
#include "game/frontend/ScaleFonts.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// Takes the scale of the nearest canvas at or above the object. The floor of 1e-6 keeps the
// caller's divisions away from zero; with no canvas, one unit counts as one pixel.
float pixelsPerUnit(tl::GameObject& object) {
    for (tl::GameObject* o = &object; o; o = o->parent())
        if (tl::Canvas* canvas = o->getComponent<tl::Canvas>())
            return std::max(canvas->scaleFactor(), 1e-6f);
    return 1.0f;
}
} // namespace

// Runs after every update, so a size change made this frame shows in this frame's drawing.
void ScaleFonts::lateUpdate() {
    tl::Text* text = gameObject().getComponent<tl::Text>();
    // Written as a negated comparison so that a NaN ratio is rejected along with zero and
    // negatives.
    if (!text || !(ratio > 0.0f)) return;
    const glm::vec2 screen = engine().system<tl::Input>().screenSize();
    const float perUnit = pixelsPerUnit(gameObject());
    // A 1080-pixel-wide screen with ratio 10 gives 108 pixels, which at 2 pixels per unit becomes
    // font size 54.
    const int pixels = static_cast<int>(screen.x / ratio);
    text->setFontSize(
        std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) / perUnit))));
    if (tl::RectTransform* rect = gameObject().getComponent<tl::RectTransform>())
        rect->setAnchoredPosition(offset * screen / perUnit);
}

} // namespace game
