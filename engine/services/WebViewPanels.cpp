/*
 * Builds the small set of interface pieces from which the service screens are put together. A
 * caller starts with overlayCanvas, then adds a backdrop, boxes, labels and buttons as children of
 * the canvas or of one another. Destroying the canvas object is the caller's job, as nothing here
 * keeps track of it.
 */
#include "engine/services/WebViewPanels.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tl::panels {

namespace {

// Common base of boxes and labels: a child in the parent's own scene, placed by anchor, offset and
// size.
GameObject* placed(GameObject* parent, const std::string& name, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size) {
    GameObject* o = parent->scene().createObject(name, parent);
    o->addComponent<RectTransform>([&](RectTransform& r) { r.place(anchor, position, size); });
    return o;
}

} // namespace

GameObject* overlayCanvas(Engine& engine, const std::string& name, int sortOrder) {
    // Created in the persistent scene, so a change of scene leaves it up.
    GameObject* o = engine.scenes().persistent().createObject(name);
    o->addComponent<Canvas>([&](Canvas& c) {
        c.setMatchWidthOrHeight(0.5f);
        c.setSortOrder(sortOrder);
    });
    return o;
}

Image* backdrop(GameObject* parent, glm::vec4 color) {
    GameObject* o = parent->scene().createObject("Backdrop", parent);
    o->addComponent<RectTransform>([](RectTransform& r) {
        // Anchors at opposite corners with no extra size make it cover the whole parent, whatever
        // the parent's size.
        r.setAnchors({0, 0}, {1, 1});
        r.setSizeDelta({0, 0});
    });
    return o->addComponent<Image>([&](Image& i) { i.setColor(color); });
}

Image* box(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
           glm::vec2 size, glm::vec4 color, const std::string& sprite) {
    GameObject* o = placed(parent, name, anchor, position, size);
    return o->addComponent<Image>([&](Image& i) {
        i.setSprite(sprite);
        i.setColor(color);
    });
}

Text* label(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
            glm::vec2 size, const std::string& text, int fontSize) {
    GameObject* o = placed(parent, name, anchor, position, size);
    return o->addComponent<Text>([&](Text& t) {
        t.setText(text);
        t.setFontSize(fontSize);
        t.setAlignment(Text::Alignment::MiddleCenter);
        // Keeps the text from taking clicks meant for the button or box behind it.
        t.setRaycastTarget(false);
    });
}

// A box with the "button" sprite, a caption as its child and a Button on the same object.
Button* button(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
               glm::vec2 size, const std::string& caption, std::function<void()> onClick) {
    Image* image =
        box(parent, name, anchor, position, size, glm::vec4(0.2f, 0.45f, 0.85f, 1.0f), "button");
    // The caption fills the button and its font size follows the height, rounded down: a height of
    // 80 gives 33, and 70 gives 29.
    label(&image->gameObject(), name + "Caption", {0.5f, 0.5f}, {0, 0}, size, caption,
          static_cast<int>(size.y * 0.42f));
    Button* b = image->gameObject().addComponent<Button>();
    b->addOnClick(std::move(onClick));
    return b;
}

} // namespace tl::panels
