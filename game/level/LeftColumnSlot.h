#pragma once
/// Keeps an element of the display in the screen's left column, centred in the free space
/// between what hangs above it (its lowest edge `aboveBottom` canvas units from the top, at its
/// tallest) and what stands below it (its top `belowTop` units from the bottom), `columnLeft`
/// units from the left. Where the canvas is too short for the element and a `gap` on either
/// side (the wide phones: a 19.5:9 canvas is under 690 units tall), it stands beside what is
/// below instead: `besideLeft` units from the left, its middle `besideMiddle` units from the
/// bottom. It places the element again whenever the canvas changes size.
#include "engine/scene/Component.h"

namespace tl {
class Canvas;
}

namespace game {

class LeftColumnSlot : public tl::Behaviour<LeftColumnSlot> {
  public:
    float columnLeft = 0.0f;
    float aboveBottom = 0.0f;
    float belowTop = 0.0f;
    float gap = 0.0f;
    float besideLeft = 0.0f;
    float besideMiddle = 0.0f;

    void start() override;
    void update() override;

    /// Whether an element this tall fits the column of a canvas this tall.
    bool fitsColumn(float canvasHeight, float height) const;
    /// Whether the element stands in the column now (beside what is below otherwise).
    bool inColumn() const { return m_inColumn; }

  private:
    void place(float canvasHeight);

    tl::Canvas* m_canvas = nullptr;
    float m_placedFor = -1.0f; ///< the canvas height the element was placed for
    bool m_inColumn = true;
};

} // namespace game
