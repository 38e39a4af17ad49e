/*
 * Places a display element at one of two positions, chosen by whether the canvas is tall enough,
 * and repeats the work when the canvas height differs from the one last used.
 */
#include "game/level/LeftColumnSlot.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool LeftColumnSlot::fitsColumn(float canvasHeight, float height) const {
    // With a canvas of 720, aboveBottom 200, belowTop 300 and gap 10, 220 units are free, so an
    // element up to 200 tall fits.
    return canvasHeight - aboveBottom - belowTop >= height + 2.0f * gap;
}

void LeftColumnSlot::start() {
    m_canvas = gameObject().getComponentInParent<tl::Canvas>();
    update();
}

void LeftColumnSlot::update() {
    if (!m_canvas) return;
    const float height = m_canvas->size().y;
    // m_placedFor starts at -1, which no real height equals, so the first check places the
    // element. Without a RectTransform, place() returns before storing the height and the next
    // frame tries again.
    if (height != m_placedFor) place(height);
}

void LeftColumnSlot::place(float canvasHeight) {
    tl::RectTransform* rect = gameObject().getComponent<tl::RectTransform>();
    if (!rect) return;
    m_placedFor = canvasHeight;
    const glm::vec2 size = rect->sizeDelta();
    m_inColumn = fitsColumn(canvasHeight, size.y);
    // Pinned by its bottom-left corner to the canvas's.
    const glm::vec2 corner =
        m_inColumn ? glm::vec2(columnLeft, (belowTop + canvasHeight - aboveBottom - size.y) / 2.0f)
                   : glm::vec2(besideLeft, besideMiddle - size.y / 2.0f);
    rect->place({0.0f, 0.0f}, corner, size);
}

} // namespace game
