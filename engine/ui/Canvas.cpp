/*
 * Derives the scale from canvas units to screen pixels and keeps the canvas object centred on the
 * screen at that scale. The setters store their value and then notify UiEvents through changed(),
 * while scale and size are worked out anew from Input's screen size on each call. awake() obtains
 * the event system, then makes the first placement through refresh().
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiEvents.h"

namespace tl {

void Canvas::changed() {
    if (!hasObject()) return; // not yet on an object: its awake lays it out
    if (UiEvents* ui = engine().findSystem<UiEvents>()) ui->layoutChanged();
}

void Canvas::setScaleMode(ScaleMode mode) {
    m_scaleMode = mode;
    changed();
}

void Canvas::setSortOrder(int order) {
    m_sortOrder = order;
    changed();
}

void Canvas::setReferenceResolution(glm::vec2 size) {
    // Checked before storing, since scaleFactorFor divides by both sides and takes the log2.
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f))
        throw std::invalid_argument("Canvas: the reference resolution must be positive");
    m_referenceResolution = size;
    changed();
}

void Canvas::setMatchWidthOrHeight(float match) {
    if (!std::isfinite(match))
        throw std::invalid_argument("Canvas: match width or height must be finite");
    m_match = std::clamp(match, 0.0f, 1.0f);
    changed();
}

void Canvas::setConstantScaleFactor(float scale) {
    if (!(std::isfinite(scale) && scale > 0.0f))
        throw std::invalid_argument("Canvas: the scale factor must be positive");
    m_constantScale = scale;
    changed();
}

float Canvas::scaleFactorFor(glm::vec2 screen) const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize) return m_constantScale;
    const float logWidth = std::log2(screen.x / m_referenceResolution.x);
    const float logHeight = std::log2(screen.y / m_referenceResolution.y);
    // With the default reference, a 2560 × 3200 screen gives logs 1 and 2; match 0.5 yields 2^1.5,
    // about 2.83, between the width's 2 and the height's 4.
    return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

glm::vec2 Canvas::screenPixels() const {
    return engine().system<Input>().screenSize();
}

float Canvas::scaleFactor() const {
    return scaleFactorFor(screenPixels());
}

glm::vec2 Canvas::size() const {
    return screenPixels() / scaleFactor();
}

void Canvas::refresh() {
    const float scale = scaleFactor();
    // Half the screen in pixels: 1280 × 800 puts the centre at (640, 400).
    const glm::vec3 position(0.5f * screenPixels(), 0.0f);
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 scaling(scale, scale, 1.0f);
    Transform& t = transform();
    // Without a parent, local and world values coincide, so the local ones are compared.
    if (t.parent() ? t.position() != position : t.localPosition() != position)
        t.setPosition(position);
    if (t.parent() ? t.rotation() != upright : t.localRotation() != upright) t.setRotation(upright);
    if (t.localScale() != scaling) t.setLocalScale(scaling);
}

void Canvas::awake() {
    // A canvas is what makes the interface live: its pointer events need the event system.
    engine().system<UiEvents>();
    refresh();
}

} // namespace tl
