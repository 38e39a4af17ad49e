/*
 * Turns a finger drag into knob movement and the knob's offset into steps of a character. awake()
 * records the rest place and travel, and a press on the element arms the drag. update() then
 * follows the pointer while the button is held; otherwise it glides the knob home and sets
 * "Present" to 2 instead of 1.
 */
#include "game/track/JoystickNew.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Format.h"

namespace game {

glm::vec2 JoystickNew::knob() const {
    const tl::RectTransform* rt = button ? button->getComponent<tl::RectTransform>() : nullptr;
    return rt ? rt->screenRect().center() : glm::vec2(0.0f);
}

void JoystickNew::moveKnobTowards(glm::vec2 target, float t) {
    tl::RectTransform* rt = button ? button->getComponent<tl::RectTransform>() : nullptr;
    if (!rt) return;
    const glm::vec2 now = knob();
    // At 60 frames a second t is about 0.83, so the knob covers 83% of the gap; from 50 frames a
    // second down it reaches the target in one frame.
    const glm::vec2 next = now + (target - now) * std::clamp(t, 0.0f, 1.0f);
    const tl::Rect own = rt->screenRect();
    // Screen pixels per layout unit, to turn a pixel distance into an anchored one; 1 where a
    // width is zero.
    const float scale =
        own.width() > 0.0f && rt->rect().width() > 0.0f ? own.width() / rt->rect().width() : 1.0f;
    rt->setAnchoredPosition(rt->anchoredPosition() + (next - now) / scale);
}

void JoystickNew::setPresent(int value) {
    if (Chare)
        if (auto* anim = Chare->getComponent<tl::Animator>()) anim->setInteger("Present", value);
}

void JoystickNew::awake() {
    if (auto* rt = gameObject().getComponent<tl::RectTransform>()) Radious = rt->rect().max().x;
    engine().log().info(str(Radious));
    initPos = knob();
    engine().log().info("init(" + str(initPos.x) + ", " + str(initPos.y) + ")");
}

void JoystickNew::onPointerDown(const tl::PointerEventData&) {
    active = true;
}

void JoystickNew::update() {
    const tl::Input& input = engine().system<tl::Input>();
    const float t = engine().time().deltaTime() * kFollowRate;
    // Both are needed: a button held elsewhere must not move the knob, and a release clears active
    // so that the next drag takes a new press.
    if (!(input.getMouseButton() && active)) {
        moveKnobTowards(initPos, t);
        active = false;
        setPresent(2);
        return;
    }
    const glm::vec2 p = input.mousePosition();
    const glm::vec2 target{std::clamp(p.x, initPos.x - Radious, initPos.x + Radious),
                           std::clamp(p.y, initPos.y - Radious, initPos.y + Radious)};
    moveKnobTowards(target, t);
    if (Radious > 0.0f) {
        const glm::vec2 k = knob();
        xValue = (k.x - initPos.x) / Radious;
        // Screen y grows upwards here, so "below rest" is the rest height minus the knob's.
        yValue = (initPos.y - k.y) / Radious;
    }
    const glm::vec3 move{yValue, 0.0f, xValue};
    if (tl::GameObject* who = Chare.get()) {
        tl::Transform& tr = who->transform();
        tr.setPosition(tr.position() + move * kStep);
        // Normalizing a zero vector would give an invalid rotation, so a centred knob keeps the
        // last facing.
        if (glm::length(move) > 1e-4f) {
            const glm::vec3 up = tr.up();
            tr.setRotation(glm::quatLookAt(-glm::normalize(move), up));
        }
    }
    setPresent(1);
}

} // namespace game
