/*
 * Turns pointer positions into a value within a range and moves the fill and handle anchors to
 * match it. The value setters, range changes and pointer events all end in set(), which constrains
 * the value, updates the parts and then tells the listeners of a real change. A press on the
 * handle only records where it was grabbed; other presses and drags go through followPointer(),
 * which maps the point onto the track.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace tl {

void Slider::setRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max) || min > max)
        throw std::invalid_argument("Slider: the range needs finite ends with min <= max");
    m_min = min;
    m_max = max;
    set(m_value, true);
}

void Slider::setWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    set(m_value, true);
}

void Slider::setDirection(Direction direction) {
    m_direction = direction;
    updateVisuals();
}

float Slider::constrain(float value) const {
    value = std::clamp(value, m_min, m_max);
    return m_wholeNumbers ? std::round(value) : value;
}

void Slider::set(float value, bool notify) {
    if (!std::isfinite(value)) throw std::invalid_argument("Slider: the value must be finite");
    const float constrained = constrain(value);
    // Compared after constraining: with a range of 0..10 already at 10, setting 12 calls no
    // listener.
    const bool changed = constrained != m_value;
    m_value = constrained;
    updateVisuals();
    // Listeners run last, so they find the new value stored and the parts already moved.
    if (changed && notify) m_onValueChanged.invoke(m_value);
}

void Slider::setValue(float value) {
    set(value, true);
}
void Slider::setValueWithoutNotify(float value) {
    set(value, false);
}

float Slider::normalizedValue() const {
    return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f;
}

void Slider::setNormalizedValue(float fraction) {
    if (!std::isfinite(fraction))
        throw std::invalid_argument("Slider: the fraction must be finite");
    set(m_min + (m_max - m_min) * std::clamp(fraction, 0.0f, 1.0f), true);
}

void Slider::setFillRect(RectTransform* fill) {
    m_fill = fill;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* handle) {
    m_handle = handle;
    updateVisuals();
}

bool Slider::horizontal() const {
    return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft;
}

bool Slider::reversed() const {
    return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
}

RectTransform* Slider::track() const {
    for (RectTransform* part : {m_handle.get(), m_fill.get()})
        if (part && part->gameObject().parent())
            if (auto* parent = part->gameObject().parent()->getComponent<RectTransform>())
                return parent;
    return gameObject().getComponent<RectTransform>();
}

void Slider::updateVisuals() {
    // Anchors run from the slider's start (0) towards its end (1) along the axis.
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = m_fill.get()) {
        // Across the slider the anchors stay at 0 and 1, so the part stretches with its parent. At
        // n = 0.3 the fill spans 0 to 0.3 along the axis, or 0.7 to 1 when reversed.
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reversed())
            lo[axis] = 1.0f - n;
        else
            hi[axis] = n;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = m_handle.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reversed() ? 1.0f - n : n;
        handle->setAnchors(lo, hi);
    }
}

void Slider::followPointer(glm::vec2 screen) {
    RectTransform* area = track();
    if (!area) return;
    const Rect r = area->rect();
    const int axis = horizontal() ? 0 : 1;
    // A track without length would divide by zero below; the value stays as it is.
    if (r.size[axis] <= 0.0f) return;
    const glm::vec2 local = area->screenToLocal(screen) - m_grabOffset;
    // On a track starting at -100 and 200 long, local 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed.
    float fraction = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    if (reversed()) fraction = 1.0f - fraction;
    setNormalizedValue(fraction);
}

void Slider::onPointerDown(const PointerEventData& e) {
    if (!m_interactable) return;
    // Cleared on each press, or the offset of an earlier handle grab would shift a press
    // elsewhere.
    m_grabOffset = glm::vec2(0.0f);
    RectTransform* handle = m_handle.get();
    RectTransform* area = track();
    // A hidden handle cannot be grabbed; the press then jumps the value instead.
    if (handle && area && handle->gameObject().activeInHierarchy() &&
        handle->containsScreenPoint(e.position)) {
        const glm::vec3 centre =
            handle->transform().transformPoint(glm::vec3(handle->rect().center(), 0.0f));
        // Both points are converted to track units because followPointer() subtracts the offset
        // there.
        m_grabOffset = area->screenToLocal(e.position) - area->screenToLocal(glm::vec2(centre));
        return; // a press on the handle holds the value until the finger moves
    }
    followPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
    if (m_interactable) followPointer(e.position);
}

void Slider::remapReferences(const CloneMap& map) {
    m_fill = map.map(m_fill.get());
    m_handle = map.map(m_handle.get());
    m_onValueChanged.remapReferences(map);
}

} // namespace tl
