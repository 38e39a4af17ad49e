#pragma once
/// The root of a screen interface. A canvas covers the whole screen and scales its contents
/// from a reference resolution (1280 × 800 by default) to the actual screen, so a layout
/// authored once fits every device.
///
/// Scale (ScaleWithScreenSize): with w = screen width / reference width and
/// h = screen height / reference height, the scale factor is
///     2 ^ lerp(log2 w, log2 h, matchWidthOrHeight)
/// so 0 keeps the reference width across the screen, 1 keeps the reference height, and 0.5
/// blends them evenly in log space (a screen twice as wide and equally tall scales by √2).
/// ConstantPixelSize uses the scale factor as given.
///
/// Canvas units are screen pixels divided by the scale factor. The canvas places its own
/// object at the centre of the screen with the scale factor as its scale, so the world
/// position of any element below it is its pivot in screen pixels (origin bottom-left, y up,
/// like the input). A canvas should be a root object; only screen-overlay canvases exist
/// (3D labels are the renderer's business).
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace tl {

class Canvas : public Behaviour<Canvas> {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode mode);
    /// Canvas units at scale 1; both positive (std::invalid_argument otherwise).
    glm::vec2 referenceResolution() const { return m_referenceResolution; }
    void setReferenceResolution(glm::vec2 size);
    /// 0 matches the width, 1 the height; clamped to [0, 1] (std::invalid_argument if not finite).
    float matchWidthOrHeight() const { return m_match; }
    void setMatchWidthOrHeight(float match);
    /// The scale of ConstantPixelSize; positive (std::invalid_argument otherwise).
    void setConstantScaleFactor(float scale);
    /// Canvases with a higher order are drawn over, and hit before, lower ones; equal orders
    /// keep the order the canvases were found in.
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int order);

    /// Pixels per canvas unit on a screen of this size (pixels).
    float scaleFactorFor(glm::vec2 screenPixels) const;
    /// Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    /// The canvas's size in canvas units.
    glm::vec2 size() const;
    /// Its rectangle around its own centre, in canvas units (what children anchor to).
    Rect rect() const { return Rect{-0.5f * size(), size()}; }

    /// Places the canvas object over the current screen (the interface does this each frame;
    /// the Transform is written only where it differs).
    void refresh();

    void awake() override;

  private:
    glm::vec2 screenPixels() const;
    /// Tells the interface that what lies on this canvas may have moved.
    void changed();

    ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 m_referenceResolution{1280.0f, 800.0f};
    float m_match = 0.0f;
    float m_constantScale = 1.0f;
    int m_sortOrder = 0;
};

} // namespace tl
