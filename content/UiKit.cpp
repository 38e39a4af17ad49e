/*
 * Builds interface controls by creating scene objects, adding components to them and returning the
 * object or component for further changes. The factories stack: an element is a placed rectangle,
 * images and labels are elements with one more component, and buttons and sliders are built from
 * images. The functions at the end adjust finished controls and rely on the Button and its Image
 * sharing one object. A press that must act late goes through a small behaviour, which holds it
 * until the late update.
 */
#include "content/UiKit.h"

#include "engine/ui/MainButton.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopUpQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content::ui {

tl::GameObject* canvas(tl::Scene& scene, const std::string& name, int sortOrder) {
    tl::GameObject* o = scene.createObject(name);
    o->addComponent<tl::Canvas>([&](tl::Canvas& c) {
        c.setMatchWidthOrHeight(0.5f);
        c.setSortOrder(sortOrder);
    });
    return o;
}

tl::GameObject* group(tl::Scene& scene, tl::GameObject* parent, const std::string& name) {
    tl::GameObject* o = scene.createObject(name, parent);
    o->addComponent<tl::RectTransform>([](tl::RectTransform& r) {
        // Anchors on opposite corners of the parent make the rectangle follow the parent's size,
        // and the size delta is added to that. Zero therefore means an exact cover; the slider
        // later sets a negative delta to shorten its handle area.
        r.setAnchors({0, 0}, {1, 1});
        r.setSizeDelta({0, 0});
    });
    return o;
}

tl::GameObject* element(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                        glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    tl::GameObject* o = scene.createObject(name, parent);
    o->addComponent<tl::RectTransform>(
        [&](tl::RectTransform& r) { r.place(anchor, position, size); });
    return o;
}

tl::Image* image(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& sprite,
                 glm::vec4 color) {
    tl::GameObject* o = element(scene, parent, name, anchor, position, size);
    return o->addComponent<tl::Image>([&](tl::Image& i) {
        i.setSprite(sprite);
        i.setColor(color);
    });
}

tl::Text* label(tl::Scene& scene, tl::GameObject* parent, const std::string& name, glm::vec2 anchor,
                glm::vec2 position, glm::vec2 size, const std::string& text, int fontSize,
                glm::vec4 color) {
    tl::GameObject* o = element(scene, parent, name, anchor, position, size);
    return o->addComponent<tl::Text>([&](tl::Text& t) {
        t.setText(text);
        t.setFontSize(fontSize);
        t.setColor(color);
        t.setAlignment(tl::Text::Alignment::MiddleCenter);
        // A button's caption spans the whole image beneath it, so a label that took the pointer
        // would keep presses from reaching the button.
        t.setRaycastTarget(false);
    });
}

tl::Button* button(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& sprite,
                   const std::string& caption) {
    tl::Image* img =
        image(scene, parent, name, anchor, position, size, sprite,
              sprite == "button" && !caption.empty() ? palette::kQuiet : glm::vec4(1.0f));
    // The caption is a child of the image, so it moves and hides with it. Its font is two fifths
    // of the button's height, cut to a whole number: a height of 72 gives 28.
    if (!caption.empty())
        label(scene, &img->gameObject(), name + "Caption", {0.5f, 0.5f}, {0, 0}, size, caption,
              static_cast<int>(size.y * 0.4f), glm::vec4(1.0f));
    // The Button sits on the same object as its Image, which is where tinted looks for the colour
    // to change.
    return img->gameObject().addComponent<tl::Button>();
}

tl::Slider* slider(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size, bool vertical) {
    tl::Image* track = image(scene, parent, name, anchor, position, size, "slider_track",
                             glm::vec4(0.15f, 0.17f, 0.2f, 0.8f));
    tl::GameObject* o = &track->gameObject();
    tl::GameObject* fillArea = group(scene, o, "Fill Area");
    tl::Image* fill = image(scene, fillArea, "Fill", {0, 0}, {0, 0}, {0, 0}, "slider_fill",
                            glm::vec4(0.2f, 0.8f, 0.3f, 0.9f));
    // The fill lies over the track, so it must let the pointer through to it.
    fill->setRaycastTarget(false);
    // A round knob as wide as the track leaves it, sliding between the track's ends so that it
    // never sticks out of the track (nor off a screen edge the track is set against).
    const float knob = 0.9f * (vertical ? size.x : size.y);
    tl::GameObject* handleArea = group(scene, o, "Handle Slide Area");
    // The area is shortened by one knob along the sliding direction. For a vertical slider of 40 ×
    // 300 the knob is 36, which leaves an area 264 long.
    handleArea->getComponent<tl::RectTransform>()->setSizeDelta(vertical ? glm::vec2(0, -knob)
                                                                         : glm::vec2(-knob, 0));
    // The slider stretches the knob across the track: its size is given as what it adds to that.
    const glm::vec2 knobDelta =
        vertical ? glm::vec2(knob - size.x, knob) : glm::vec2(knob, knob - size.y);
    // With the same 40 × 300 track the delta is (-4, 36): stretched over the width of 40 it comes
    // out 36 wide, and it is 36 high, so the knob stays round.
    tl::Image* handle =
        image(scene, handleArea, "Handle", {0.5f, 0.5f}, {0, 0}, knobDelta, "slider_handle");
    // The Slider is added last because it needs the rectangles of the finished fill and handle.
    return o->addComponent<tl::Slider>([&](tl::Slider& s) {
        s.setDirection(vertical ? tl::Slider::Direction::BottomToTop
                                : tl::Slider::Direction::LeftToRight);
        s.setFillRect(fill->gameObject().getComponent<tl::RectTransform>());
        s.setHandleRect(handle->gameObject().getComponent<tl::RectTransform>());
    });
}

} // namespace content::ui

#include "engine/scene/Component.h"

namespace content::ui {

namespace {
// Holds a button press until the late update. The click only sets a flag through Arm; lateUpdate
// then calls the named method on the target. Several presses before one late update lead to a
// single call.
class LateAction : public tl::Behaviour<LateAction> {
  public:
    tl::Ref<tl::Component> target;
    std::string method;
    // Registers Arm under the name that actLate hands to addOnClick, so the two strings must stay
    // the same.
    static void describe(tl::Methods<LateAction>& m) { m.add("Arm", &LateAction::Arm); }
    void Arm() { armed = true; }
    void lateUpdate() override {
        if (!armed) return;
        // Cleared before the call, so that a method which arms this action again is not undone and
        // runs at the next late update.
        armed = false;
        // If the target is gone, the press is dropped.
        if (tl::Component* t = target.get()) t->callMethod(method);
    }
    // Points a cloned action at the target's counterpart in the copy; otherwise the cloned button
    // would go on acting on the original's target.
    void remapReferences(const tl::CloneMap& map) override { map.remap(target); }

  private:
    bool armed = false;
};
} // namespace

// The method travels as a string and is looked up only when the action runs, so a misspelt name
// does not show here. Each call adds its own action and click handler, and a second call on the
// same button does not replace the first.
void actLate(tl::Button& button, tl::Component& target, const std::string& method) {
    auto* late = button.gameObject().addComponent<LateAction>([&](LateAction& a) {
        a.target = &target;
        a.method = method;
    });
    button.addOnClick(*late, "Arm");
}

tl::GameObject* popUp(tl::GameObject* root) {
    // Asking again for the same root keeps the component it already has.
    if (!root->getComponent<tl::PopUp>()) root->addComponent<tl::PopUp>();
    return root;
}

tl::Button* mainButton(tl::Button* button) {
    if (!button->gameObject().getComponent<tl::MainButton>())
        button->gameObject().addComponent<tl::MainButton>();
    return button;
}

// Needs a button whose object also carries an Image, as button() builds it. The new colour
// replaces the tint chosen there, while the caption, a separate child, keeps its own.
tl::Button* tinted(tl::Button* button, glm::vec4 colour) {
    button->gameObject().getComponent<tl::Image>()->setColor(colour);
    return button;
}

} // namespace content::ui
