/*
 * Chooses which branch of a junction carries the train and takes the player's request for a side.
 * The slider and the cab lever pass the request to the TrainController; TurnManager reads it while
 * the locomotive is in its trigger, makes one branch's colliders solid and the other's not, then
 * switches the trigger off. Both controls claim their pointer through holdControl and give it back
 * on release or when disabled. The small trigger classes hide, show or remove objects, or flash an
 * arrow, as the locomotive enters.
 */
#include "game/track/Junctions.h"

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
#include "game/level/StationStops.h"
#include "game/level/TrainController.h"

namespace game {

void setCollidersUnder(tl::GameObject* root, bool enabled) {
    if (!root) return;
    for (tl::Collider* c : root->getComponentsInChildren<tl::Collider>(true))
        c->setEnabled(enabled);
}

// ---- TurnManager ------------------------------------------------------------------------------

void TurnManager::setBranch(bool left) {
    // The other branch is switched off first, so this call never has both solid at once.
    setCollidersUnder((left ? RightTrack : LeftTrack).get(), false);
    setCollidersUnder((left ? LeftTrack : RightTrack).get(), true);
}

void TurnManager::start() {
    setBranch(DefaultLeft);
}

bool TurnManager::locked() const {
    const tl::BoxCollider* trigger = gameObject().getComponent<tl::BoxCollider>();
    return trigger && !trigger->enabled();
}

void TurnManager::onTriggerStay(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    TrainController* level = TrainController::instance;
    if (!level) return;
    tl::BoxCollider* trigger = gameObject().getComponent<tl::BoxCollider>();
    if (level->LeftTurn) {
        setBranch(true);
        if (trigger) trigger->setEnabled(false);
    }
    // Not an else: with both sides requested, this runs second and the right branch stands.
    if (level->RightTurn) {
        engine().log().info("TurnRight");
        setBranch(false);
        if (trigger) trigger->setEnabled(false);
    }
}

// ---- Route triggers ---------------------------------------------------------------------------

void TurnReset::onTriggerEnter(tl::Collider& other) {
    if (isEngineCollider(other)) engine().destroy(&gameObject());
}

void TurnIndicator::onTriggerEnter(tl::Collider& other) {
    if (isEngineCollider(other) && TrainController::instance)
        TrainController::instance->indicateTurn(isLeft);
}

void MakeTrackTrue::start() {
    if (OldTrackLeft)
        if (auto* c = OldTrackLeft->getComponent<tl::MeshCollider>()) c->setEnabled(true);
    if (NewTrackLeft)
        if (auto* c = NewTrackLeft->getComponent<tl::MeshCollider>()) c->setEnabled(false);
}

void TrackCustomizer::onTriggerEnter(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    for (const auto& o : TracksToDisable)
        if (o) o->setActive(false);
    for (const auto& o : TracksToEnable)
        if (o) o->setActive(true);
}

// ---- TurnSlider -------------------------------------------------------------------------------

tl::Rect TurnSlider::GetScreenRect(const tl::RectTransform& rect, const tl::Canvas&) {
    // The interface draws every canvas straight over the screen, so its corners already are
    // screen pixels and no camera projection is needed.
    const auto corners = rect.worldCorners();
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
    // Anchored positions are in canvas units: at scale factor 2, a move of 30 pixels adds 15.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const glm::vec3 now = knobPosition();
    rt->setAnchoredPosition(rt->anchoredPosition() +
                            glm::vec2(screen.x - now.x, screen.y - now.y) / scale);
}

void TurnSlider::start() {
    // Measured before any drag, since update() takes both the knob's return and the turn direction
    // from it.
    initPos = knobPosition();
    if (auto* rt = gameObject().getComponent<tl::RectTransform>(); rt && canvas)
        MyRect = GetScreenRect(*rt, *canvas);
}

void dismissTurnTutorial(tl::Engine& engine) {
    TrainController* level = TrainController::instance;
    // On other levels the time scale must stay as it is, or a touch here would end some other
    // pause.
    if (!level || level->CurLevel != 2) return;
    if (level->TurnHelp) level->TurnHelp->setActive(false);
    engine.time().setTimeScale(1.0f);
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
    // A second finger lifting must not end the drag or the request.
    if (!Dragging || e.pointerId != m_pointer) return;
    engine().log().info("Up");
    Dragging = false;
    if (TrainController::instance) TrainController::instance->resetTurns();
    TrainController::letGoControl(*this, e.pointerId);
}

void TurnSlider::onDisable() {
    // update() stops with the component, so a drag cut short here has to drop its request too.
    if (Dragging && TrainController::instance) TrainController::instance->resetTurns();
    Dragging = false;
    TrainController::letGoControl(*this);
}

void TurnSlider::update() {
    if (!Thumb) return;
    if (!Dragging) {
        const glm::vec3 now = knobPosition();
        if (now != initPos) {
            // At 60 frames a second t is about 0.17, so the knob covers a sixth of the remaining
            // way each frame and slows as it nears; the clamp prevents overshoot on a long frame.
            const float t = std::clamp(engine().time().deltaTime() * kGlideRate, 0.0f, 1.0f);
            moveKnob(now + (initPos - now) * t);
        }
        return;
    }
    // The knob follows the pointer that pressed it, whatever other fingers do.
    const std::optional<tl::Pointer> touch = engine().system<tl::Input>().pointer(m_pointer);
    // No data for the pointer leaves the knob and the drag as they are; onPointerUp or onDisable
    // ends it.
    if (!touch) return;
    pos = knobPosition();
    pos.x = std::clamp(touch->position.x, MyRect.min.x, MyRect.max().x);
    pos.z = 0.0f;
    moveKnob(pos);
    // Measured on the knob after the clamp to the slider. 8 pixels right asks for a right turn;
    // within 5 either way nothing is called, so an earlier request stands until release.
    const float d = knobPosition().x - initPos.x;
    TrainController* level = TrainController::instance;
    if (!level) return;
    if (d > kDeadZone)
        level->turnLeft(false);
    else if (d < -kDeadZone)
        level->turnLeft(true);
}

// ---- TurnLiver --------------------------------------------------------------------------------

void TurnLiver::start() {
    Controller = TrainController::instance;
}

void TurnLiver::update() {
    const tl::Input& input = engine().system<tl::Input>();
    const float width = static_cast<float>(std::max(1, input.screenWidth()));
    if (!m_held)
        if (const std::optional<int> id = pressOnCabControl(engine(), Cam.get(), gameObject())) {
            m_held = id;
            direction = 0.0f;
            dragging = true;
            firstPos = curPos = input.pointer(*id)->position.x / width;
            TrainController::holdControl(*this, *id);
        }
    if (m_held) {
        const std::optional<tl::Pointer> p = input.pointer(*m_held);
        // A pointer that has vanished counts as released. Only the drag ends: the side already
        // requested stays set.
        if (!p || p->released) {
            direction = 0.0f;
            dragging = false;
            TrainController::letGoControl(*this, *m_held);
            m_held.reset();
        } else {
            curPos = p->position.x / width;
            direction = curPos - firstPos;
            // The start point creeps 0.1% of the way to the finger each frame, so a lever held
            // still slowly loses its offset: from 0.2 to 0.1998 after one frame.
            firstPos += 0.001f * (curPos - firstPos);
        }
    }
    TrainController* level = Controller.get();
    // On a screen 1920 pixels wide the threshold is 19.2: a drag of 30 pixels gives 0.0156 and
    // counts, one of 15 gives 0.0078 and doesn't.
    if (direction > kThreshold) {
        engine().log().info("right");
        transform().setLocalEulerAngles({0.0f, 0.0f, -kTilt});
        if (level) {
            level->LeftTurn = false;
            level->RightTurn = true;
        }
        dismissTurnHelp();
    }
    if (direction < -kThreshold) {
        engine().log().info("Left");
        if (level) {
            level->LeftTurn = true;
            level->RightTurn = false;
        }
        transform().setLocalEulerAngles({0.0f, 0.0f, kTilt});
        dismissTurnHelp();
    }
}

// Gives the pointer back but leaves tilt and request for ResetTurnLiver.
void TurnLiver::onDisable() {
    if (m_held) TrainController::letGoControl(*this, *m_held);
    m_held.reset();
    dragging = false;
    direction = 0.0f;
}

void TurnLiver::dismissTurnHelp() {
    TrainController* level = Controller.get();
    if (!level || level->CurLevel != 2 || !level->Scon) return;
    TrainSelfControll& train = *level->Scon;
    // Asked on every frame the lever is past the threshold, so a pop-up already hidden must not be
    // dismissed again.
    if (train.CanShowHelp && train.TurnHelp && train.TurnHelp->activeInHierarchy())
        train.TurnHelper3D(false);
}

void TurnLiver::ResetTurnLiver() {
    engine().log().info("ResetTurnLiver");
    transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // The shared instance stands in while Controller is empty, as it is before start() has run.
    if (TrainController* level = Controller ? Controller.get() : TrainController::instance)
        level->resetTurns();
}

} // namespace game
