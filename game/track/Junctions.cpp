#include "game/track/Junctions.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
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
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const glm::vec3 now = knobPosition();
    rt->setAnchoredPosition(rt->anchoredPosition() +
                            glm::vec2(screen.x - now.x, screen.y - now.y) / scale);
}

void TurnSlider::start() {
    initPos = knobPosition();
    if (auto* rt = gameObject().getComponent<tl::RectTransform>(); rt && canvas)
        MyRect = GetScreenRect(*rt, *canvas);
}

void TurnSlider::onPointerDown(const tl::PointerEventData&) {
    TrainController* level = TrainController::instance;
    if (level && level->CurLevel == 2) {
        // The first touch dismisses the level-2 turn tutorial.
        if (level->TurnHelp) level->TurnHelp->setActive(false);
        engine().time().setTimeScale(1.0f);
    }
    engine().log().info("Down");
    Dragging = true;
    TrainController::mouseOverUI = true;
}

void TurnSlider::onPointerUp(const tl::PointerEventData&) {
    engine().log().info("Up");
    Dragging = false;
    if (TrainController::instance) TrainController::instance->resetTurns();
    TrainController::mouseOverUI = false;
}

void TurnSlider::update() {
    if (!Thumb) return;
    if (!Dragging) {
        const glm::vec3 now = knobPosition();
        if (now != initPos) {
            const float t = std::clamp(engine().time().deltaTime() * kGlideRate, 0.0f, 1.0f);
            moveKnob(now + (initPos - now) * t);
        }
        return;
    }
    const tl::Input& input = engine().system<tl::Input>();
    const int half = input.screenWidth() / 2;
    for (int i = 0; i < input.touchCount(); ++i) {
        const tl::Touch& touch = input.getTouch(i);
        if (!(touch.position.x < static_cast<float>(half))) continue;
        pos = knobPosition();
        pos.x = std::clamp(touch.position.x, MyRect.min.x, MyRect.max().x);
        pos.z = 0.0f;
        moveKnob(pos);
        const float d = knobPosition().x - initPos.x;
        TrainController* level = TrainController::instance;
        if (!level) continue;
        if (d > kDeadZone)
            level->turnLeft(false);
        else if (d < -kDeadZone)
            level->turnLeft(true);
    }
}

// ---- TurnLiver --------------------------------------------------------------------------------

void TurnLiver::start() {
    Controller = TrainController::instance;
}

void TurnLiver::update() {
    const tl::Input& input = engine().system<tl::Input>();
    const float width = static_cast<float>(std::max(1, input.screenWidth()));
    if (input.getMouseButtonDown()) {
        tl::GameObject* touched =
            cabControlUnderPointer(engine(), Cam.get(), input.mousePosition());
        if (touched && touched->name() == gameObject().name()) {
            direction = 0.0f;
            dragging = true;
            firstPos = curPos = input.mousePosition().x / width;
            TrainController::mouseOverUI = true;
        }
    }
    if (input.getMouseButton() && dragging) {
        curPos = input.mousePosition().x / width;
        direction = curPos - firstPos;
        firstPos += 0.001f * (curPos - firstPos);
    }
    if (input.getMouseButtonUp()) {
        direction = 0.0f;
        dragging = false;
        TrainController::mouseOverUI = false;
    }
    TrainController* level = Controller.get();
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

void TurnLiver::dismissTurnHelp() {
    TrainController* level = Controller.get();
    if (!level || level->CurLevel != 2 || !level->Scon) return;
    TrainSelfControll& train = *level->Scon;
    if (train.CanShowHelp && train.TurnHelp && train.TurnHelp->activeInHierarchy())
        train.TurnHelper3D(false);
}

void TurnLiver::ResetTurnLiver() {
    engine().log().info("ResetTurnLiver");
    transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (TrainController* level = Controller ? Controller.get() : TrainController::instance)
        level->resetTurns();
}

} // namespace game
