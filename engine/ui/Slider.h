#pragma once
/// A slider: a value between a minimum and a maximum that the player sets by pressing or
/// dragging along the slider.
///
/// Optional parts, as in common interfaces: a fill rectangle whose anchors follow the value
/// (it grows from the slider's start), and a handle rectangle that sits at the value. The
/// handle's parent rectangle is the track the pointer maps onto (else the fill's parent, else
/// the slider's own rectangle). Pressing the handle keeps the grab offset, so the handle does
/// not jump under the finger; pressing elsewhere on the slider jumps the value there.
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Listeners.h"

namespace tl {

class RectTransform;

class Slider : public Behaviour<Slider> {
  public:
    /// Which way the value grows on the screen.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    /// std::invalid_argument, changing nothing, unless both are finite and min <= max; the
    /// value is clamped into the new range.
    void setRange(float min, float max);
    /// Values snap to whole numbers.
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool whole);
    Direction direction() const { return m_direction; }
    void setDirection(Direction direction);
    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable) { m_interactable = interactable; }

    float value() const { return m_value; }
    /// Clamped into the range (and rounded with whole numbers); the listeners hear of a change.
    /// std::invalid_argument, changing nothing, for a value that is not finite.
    void setValue(float value);
    /// The same, telling no listener.
    void setValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void setFillRect(RectTransform* fill);
    void setHandleRect(RectTransform* handle);

    void addOnValueChanged(std::function<void(float)> listener) {
        m_onValueChanged.add(std::move(listener));
    }
    /// Calls `target`'s named method with the new value; std::invalid_argument when its type has
    /// no method of that name.
    void addOnValueChanged(Component& target, std::string_view method) {
        m_onValueChanged.add(target, method);
    }
    Listeners<float>& onValueChanged() { return m_onValueChanged; }

    void awake() override { updateVisuals(); }
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void remapReferences(const CloneMap& map) override;

  private:
    float constrain(float value) const;
    void set(float value, bool notify);
    bool horizontal() const;
    bool reversed() const;
    RectTransform* track() const;
    /// Moves the value to a screen point less the grab offset.
    void followPointer(glm::vec2 screen);
    void updateVisuals();

    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_value = 0.0f;
    bool m_wholeNumbers = false;
    bool m_interactable = true;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
    glm::vec2 m_grabOffset{0.0f}; // track units, from the handle's centre to the grab point
    Listeners<float> m_onValueChanged;
};

} // namespace tl
