#pragma once
/// The layout of an interface element: a rectangle placed against its parent's rectangle by
/// anchors, a pivot, an anchored position and a size delta, as in common game interfaces.
///
///   anchorMin, anchorMax  fractions (0..1) of the parent's rectangle; equal anchors pin a
///                         point, different ones stretch the element with its parent
///   sizeDelta             canvas units added to the anchors' span (the size, when pinned)
///   pivot                 the fraction of the element that sits at its position (0.5 centre)
///   anchoredPosition      canvas units from the anchor reference point (the anchors' span at
///                         the pivot's fraction) to the pivot
///
/// The parent is the element's parent object's RectTransform, or its Canvas. The element's
/// Transform is kept in step: its local position is the pivot relative to the parent's pivot,
/// so its world position is the pivot in screen pixels and transform scale (a pop-up tweened
/// from 0 to 1) and rotation about z apply around the pivot. Moving the Transform (a tween,
/// or game code placing a knob at a finger) moves the element: the move is folded into the
/// anchored position at the next layout. Before its first layout (waking up, or any query)
/// the anchored position wins over the Transform's local position.
#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace tl {

class RectTransform : public Behaviour<RectTransform> {
  public:
    // Setters throw std::invalid_argument for values that are not finite, keeping the old ones.
    glm::vec2 anchorMin() const { return m_anchorMin; }
    glm::vec2 anchorMax() const { return m_anchorMax; }
    void setAnchorMin(glm::vec2 anchor);
    void setAnchorMax(glm::vec2 anchor);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return m_pivot; }
    void setPivot(glm::vec2 pivot);
    /// Canvas units; reads any move of the Transform made since the last layout.
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);
    glm::vec2 sizeDelta() const { return m_sizeDelta; }
    void setSizeDelta(glm::vec2 size);
    /// Pins the element at one point of its parent with a fixed size: anchors and pivot at
    /// `anchorAndPivot`, `size` canvas units, `position` from the anchor.
    void place(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size);

    /// The element's rectangle in its own units, relative to its pivot (min = -pivot × size).
    Rect rect() const;
    /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> worldCorners() const;
    /// The screen-pixel rectangle around the corners.
    Rect screenRect() const;
    /// Whether a screen point (pixels) falls inside the element as placed (scale, rotation).
    bool containsScreenPoint(glm::vec2 screen) const;
    /// A screen point (pixels) in the element's own units, relative to its pivot.
    glm::vec2 screenToLocal(glm::vec2 screen) const;

    /// Brings this element's Transform in line with the layout (its parents are assumed laid
    /// out; the interface lays everything out top-down in a frame after anything that can
    /// move elements changed, and queries do their own chain when it has not yet).
    void layout() const;
    /// The same, as part of the interface's whole layout of that generation
    /// (UiEvents::layoutGeneration): the element counts as laid out until it changes.
    void layoutAt(std::uint64_t generation) const;

    void awake() override;

  private:
    Rect parentRect() const;
    glm::vec2 anchorReference() const;
    bool drivenByCanvas() const;
    /// Lays out the canvas and every element above this one, top-down, then this one.
    void layoutChain() const;
    void absorbTransformMove() const;
    void writePlacement() const;
    template <class Change> void change(Change&& apply);
    /// Tells the interface that rectangles may have changed.
    void notifyLayout() const;
    /// The interface's generation now; 0 where there is no interface (nothing is kept then).
    std::uint64_t generation() const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{100.0f};
    // The layout reconciles the anchored position with the Transform, which others may move.
    mutable glm::vec2 m_anchoredPosition{0.0f};
    mutable bool m_placed = false;
    mutable glm::vec2 m_writtenLocal{0.0f};
    mutable glm::vec2 m_writtenReference{0.0f};
    // Kept for one layout generation: the rectangle, and whether the chain is laid out.
    mutable Rect m_rect;
    mutable std::uint64_t m_rectGeneration = 0;
    mutable std::uint64_t m_laidOutGeneration = 0;
};

} // namespace tl
