/*
 * Turns named controls into pointer events at their place on the screen. Lookups go through
 * onScreen(), which turns away objects that are not found, have no rectangle or wait in the pop-up
 * queue; the tap and horn presses then go to the engine's input, while the throttle is set on the
 * slider itself.
 */
#include "tools/PlayerControls.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/PopUpQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tools/RunRecorder.h"

namespace tools {

tl::GameObject* PlayerControls::onScreen(std::string_view name) const {
    tl::GameObject* o = m_engine.find(name);
    // A pop-up waiting behind another is not on the screen yet.
    if (!o || !o->getComponent<tl::RectTransform>() || tl::PopUpQueue::hiddenInQueue(m_engine, *o))
        return nullptr;
    return o;
}

bool PlayerControls::visible(std::string_view name) const {
    return onScreen(name) != nullptr;
}

bool PlayerControls::centreOf(std::string_view name, glm::vec2& out) const {
    tl::GameObject* o = onScreen(name);
    if (!o) return false;
    const tl::Rect r = o->getComponent<tl::RectTransform>()->screenRect();
    // A corner at (100, 40) with size (200, 60) gives (200, 70).
    out = r.min + 0.5f * r.size;
    return true;
}

bool PlayerControls::setThrottle(float value) {
    tl::GameObject* o = onScreen("AccelSlider");
    tl::Slider* slider = o ? o->getComponent<tl::Slider>() : nullptr;
    // A slider that is shown but locked is refused too.
    if (!slider || !slider->interactable()) return false;
    setSliderAsPlayer(m_engine, *slider, value);
    return true;
}

bool PlayerControls::tapElement(std::string_view name) {
    glm::vec2 at;
    if (!centreOf(name, at)) return false;
    tl::Input& input = m_engine.system<tl::Input>();
    input.pointerDown(at.x, at.y);
    input.pointerUp(at.x, at.y);
    return true;
}

void PlayerControls::tap(glm::vec2 reference) {
    tl::Input& input = m_engine.system<tl::Input>();
    // Each axis scales by itself: (640, 400) on a 1920 × 1080 screen becomes (960, 540).
    const glm::vec2 screen = reference / glm::vec2(1280.0f, 800.0f) * input.screenSize();
    input.pointerDown(screen.x, screen.y);
    input.pointerUp(screen.x, screen.y);
}

bool PlayerControls::horn(bool on) {
    glm::vec2 at;
    tl::Input& input = m_engine.system<tl::Input>();
    if (!on) {
        // Releases wherever the pointer is, without looking for the button, so the horn can be let
        // go even after the button has left the screen.
        if (input.mouse().held) input.pointerUp(input.mouse().position.x, input.mouse().position.y);
        return true;
    }
    if (!centreOf("HornButton", at)) return false;
    input.pointerDown(at.x, at.y);
    return true;
}

} // namespace tools
