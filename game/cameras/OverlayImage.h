#pragma once
/// A flat picture over the camera's view, placed the old-fashioned way: a normalised screen
/// position (0..1 each way, origin bottom left) plus a pixel rectangle measured from it. It
/// draws through the Image on the same object (under a constant-pixel canvas), whose
/// RectTransform it keeps in step, and tints and fades it with `color`.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace game {

class OverlayImage : public tl::Behaviour<OverlayImage> {
  public:
    /// Normalised screen position of the rectangle's origin.
    glm::vec2 position{0.0f};
    /// Pixels from `position`: x, y offset, then width and height.
    glm::vec4 pixelInset{0.0f};
    /// Multiplies the picture; alpha fades it.
    glm::vec4 color{0.5f, 0.5f, 0.5f, 0.5f};

    /// The rectangle on a screen of `screenPixels`.
    tl::Rect screenRect(glm::vec2 screenPixels) const;
    /// On the current screen.
    tl::Rect screenRect() const;
    bool contains(glm::vec2 screenPoint) const;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    /// Writes placement and colour to the Image now (lateUpdate does it every frame).
    void sync();
};

} // namespace game
