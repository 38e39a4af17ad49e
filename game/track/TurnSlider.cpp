/*
 * Runs the on-screen turn slider. A press ties the knob to one pointer, update() then moves the
 * knob with that pointer and requests a side from its offset, and release or disabling resets the
 * turns. While nobody drags, update() eases the knob back to the slider's middle. Positions are
 * compared in screen pixels and converted to canvas units only when the knob is moved.
 */
#include "game/track/TurnSlider.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/driving/CabLevers.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

void dismissTurnTutorial(tl::Engine& engine) {
    TrainController* level = TrainController::instance;
    if (!level || level->CurLevel != 2) return;
    if (level->TurnHelp) level->TurnHelp->setActive(false);
    // Runs even when no TurnHelp is set, so the game's time resumes either way.
    engine.time().setTimeScale(1.0f);
}

// ---- TurnSlider -------------------------------------------------------------------------------

tl::Rect TurnSlider::GetScreenRect(const tl::RectTransform& rect, const tl::Canvas&) {
    // The interface draws every canvas straight over the screen, so its corners already are
    // screen pixels and no camera projection is needed.
    const auto corners = rect.worldCorners();
    // Corners 1 and 3 are diagonally opposite; the minimum and the absolute difference below give
    // a valid rectangle whichever way y runs.
    const glm::vec2 topLeft{corners[1].x, corners[1].y};
    const glm::vec2 bottomRight{corners[3].x, corners[3].y};
    const glm::vec2 lo = glm::min(topLeft, bottomRight);
    return tl::Rect{lo, glm::abs(bottomRight - topLeft)};
}

glm::vec3 TurnSlider::knobPosition() const {
    const tl::RectTransform* rt = Thumb ? Thumb->getComponent<tl::RectTransform>() : nullptr;
    if (!rt) return glm::vec3(0.0f);
    const glm::vec2 c = rt->screenRect().center();
    return {c.x, c.y, 0.0f};
}

void TurnSlider::moveKnob(const glm::vec3& screen) {
    tl::RectTransform* rt = Thumb ? Thumb->getComponent<tl::RectTransform>() : nullptr;
    if (!rt) return;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const glm::vec3 now = knobPosition();
    // Anchored positions are in canvas units, so the pixel distance is divided by the scale: at a
    // scale factor of 2, a knob 30 pixels off moves 15 units.
    rt->setAnchoredPosition(rt->anchoredPosition() +
                            glm::vec2(screen.x - now.x, screen.y - now.y) / scale);
}

tl::Rect TurnSlider::ownRect() const {
    const tl::RectTransform* rt = gameObject().getComponent<tl::RectTransform>();
    if (!rt) return {};
    return canvas ? GetScreenRect(*rt, *canvas) : rt->screenRect();
}

glm::vec3 TurnSlider::restPosition() const {
    const glm::vec2 c = ownRect().center();
    return {c.x, c.y, 0.0f};
}

void TurnSlider::onPointerDown(const tl::PointerEventData& e) {
    if (Dragging) return; // the knob stays with the finger that has it
    // The first touch dismisses the level-2 turn tutorial.
    dismissTurnTutorial(engine());
    engine().log().info("Down");
    Dragging = true;
    m_pointer = e.pointerId;
    TrainController::holdControl(*this, e.pointerId);
}

void TurnSlider::onPointerUp(const tl::PointerEventData& e) {
    // Another finger lifting must not end the drag.
    if (!Dragging || e.pointerId != m_pointer) return;
    engine().log().info("Up");
    Dragging = false;
    if (TrainController::instance) TrainController::instance->resetTurns();
    TrainController::letGoControl(*this, e.pointerId);
}

void TurnSlider::onDisable() {
    // Only a drag in progress resets the turns, so disabling an idle slider leaves a request from
    // the cab lever alone.
    if (Dragging && TrainController::instance) TrainController::instance->resetTurns();
    Dragging = false;
    TrainController::letGoControl(*this);
}

void TurnSlider::update() {
    if (!Thumb) return;
    const glm::vec3 rest = restPosition();
    if (!Dragging) {
        const glm::vec3 now = knobPosition();
        if (now != rest) {
            // The share of the remaining way covered in this frame: 0.02 s gives 0.2. The clamp
            // makes frames longer than 0.1 s land on the rest place instead of overshooting it.
            const float t = std::clamp(engine().time().deltaTime() * kGlideRate, 0.0f, 1.0f);
            moveKnob(now + (rest - now) * t);
        }
        return;
    }
    // The knob follows the pointer that pressed it, whatever other fingers do.
    const std::optional<tl::Pointer> touch = engine().system<tl::Input>().pointer(m_pointer);
    if (!touch) return;
    pos = knobPosition();
    const tl::Rect bounds = ownRect();
    pos.x = std::clamp(touch->position.x, bounds.min.x, bounds.max().x);
    pos.z = 0.0f;
    moveKnob(pos);
    // Measured after the clamped move, so it is the knob's offset that counts, not the finger's.
    // With rest at 400, a knob at 406 gives 6 and requests right; within 5 pixels neither call is
    // made and the earlier request stands.
    const float d = knobPosition().x - rest.x;
    TrainController* level = TrainController::instance;
    if (!level) return;
    if (d > kDeadZone)
        level->turnLeft(false);
    else if (d < -kDeadZone)
        level->turnLeft(true);
}

} // namespace game
