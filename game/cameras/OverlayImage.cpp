/*
 * Works out the picture's pixel rectangle for hit tests, and copies the same placement and tint to
 * the RectTransform and Image on its object. Enabling copies at once and each late update copies
 * again, so changes to the public fields need no further call.
 */
#include "game/cameras/OverlayImage.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

tl::Rect OverlayImage::screenRect(glm::vec2 screenPixels) const {
    // Position (0.5, 0) on a 1920 by 1080 screen with inset (-50, 20, 100, 40) gives origin (910,
    // 20) and size 100 by 40.
    return tl::Rect{position * screenPixels + glm::vec2(pixelInset.x, pixelInset.y),
                    glm::vec2(pixelInset.z, pixelInset.w)};
}

tl::Rect OverlayImage::screenRect() const {
    return screenRect(engine().system<tl::Input>().screenSize());
}

bool OverlayImage::contains(glm::vec2 screenPoint) const {
    return screenRect().contains(screenPoint);
}

void OverlayImage::sync() {
    if (auto* rect = gameObject().getComponent<tl::RectTransform>()) {
        // Both anchors share one point, so the size delta below is the whole size, not an addition
        // to the parent's.
        rect->setAnchors(position, position);
        rect->setPivot({0.0f, 0.0f});
        rect->setAnchoredPosition({pixelInset.x, pixelInset.y});
        rect->setSizeDelta({pixelInset.z, pixelInset.w});
    }
    if (auto* image = gameObject().getComponent<tl::Image>()) {
        image->setColor(color);
        image->setEnabled(enabled());
    }
}

void OverlayImage::onEnable() {
    sync();
}

void OverlayImage::onDisable() {
    if (auto* image = gameObject().getComponent<tl::Image>()) image->setEnabled(false);
}

void OverlayImage::lateUpdate() {
    sync();
}

} // namespace game
