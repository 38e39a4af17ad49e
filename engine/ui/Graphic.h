#pragma once
/// What images and labels share: a colour and whether the element catches the pointer.
/// Graphics are drawn in hierarchy order below their canvas, parents before children and
/// earlier siblings before later ones, so the last one drawn is on top and is hit first.
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace tl {

class Graphic : public AbstractBehaviour<Graphic> {
  public:
    /// Linear RGBA, each 0..1 (alpha 0 is invisible but still catches the pointer).
    glm::vec4 color() const { return m_color; }
    /// std::invalid_argument if a channel is not finite.
    void setColor(glm::vec4 color);
    float alpha() const { return m_color.a; }
    /// Clamped to [0, 1]; std::invalid_argument if not finite.
    void setAlpha(float alpha);
    /// Whether the element is hit by the pointer (a label over a button usually is not).
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool target) { m_raycastTarget = target; }

    /// Graphics publish no named methods; what Behaviour<T, Graphic> inherits.
    static const MethodTable& staticMethods();

  private:
    glm::vec4 m_color{1.0f};
    bool m_raycastTarget = true;
};

} // namespace tl
