/*
 * Converts one finger's distance from a trailing origin into clamped look rates and writes them to
 * the SmoothMouseLook found in start. Each update first fades the rates if no drag is on and moves
 * the origin toward the finger. Only then does it read the touch, and only for a single finger in
 * the DriveView.
 */
#include "game/cameras/TouchDragControll.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/cameras/SmoothMouseLook.h"
#include "game/level/TrainController.h"

namespace game {

namespace {
float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
} // namespace

void TouchDragControll::start() {
    mouelook = gameObject().getComponent<SmoothMouseLook>();
}

void TouchDragControll::update() {
    const float dt = engine().time().deltaTime();
    SmoothMouseLook* look = mouelook.get();
    if (!Dragging && look) {
        // Loses 7 dt of the rate per update, about 12 % at 60 frames a second, so a rate left
        // after release dies away gradually.
        look->offsetX = lerpUnclamped(look->offsetX, 0.0f, dt * 7.0f);
        look->offsetY = lerpUnclamped(look->offsetY, 0.0f, dt * 7.0f);
    }
    Y1 = lerpUnclamped(Y1, Y2, dt * 0.5f);
    X1 = lerpUnclamped(X1, X2, dt * 0.5f);

    const tl::Input& input = engine().system<tl::Input>();
    if (input.touchCount() != 1) return;
    const TrainController* level = TrainController::instance;
    if (!level || level->CurCamView != CamView::DriveView) return;

    const tl::Touch& touch = input.getTouch(0);
    const float w = static_cast<float>(input.screenWidth());
    const float h = static_cast<float>(input.screenHeight());
    switch (touch.phase) {
    case tl::TouchPhase::Began:
        Dragging = true;
        TouchPos = touch.position;
        X1 = X2 = touch.position.x / w;
        Y1 = Y2 = touch.position.y / h;
        break;
    case tl::TouchPhase::Moved:
        if (TrainController::mouseOverUI) break;
        Dragging = true;
        X2 = touch.position.x / w;
        Y2 = touch.position.y / h;
        // A finger 0.1 of the screen width right of the origin gives a rate of 0.6; the limit of 2
        // is reached at a third of the width.
        offsetX = std::clamp((X2 - X1) * 6.0f, -2.0f, 2.0f);
        offsetY = std::clamp((Y2 - Y1) * 6.0f, -2.0f, 2.0f);
        if (look) {
            look->offsetX = offsetX;
            look->offsetY = offsetY;
        }
        break;
    // No rate is written here, so the look keeps the one from the last move while the finger
    // rests.
    case tl::TouchPhase::Stationary:
        Y1 = lerpUnclamped(Y1, Y2, dt * 0.05f);
        X1 = lerpUnclamped(X1, X2, dt * 0.05f);
        break;
    case tl::TouchPhase::Ended:
        Dragging = false;
        X1 = X2 = Y1 = Y2 = 0.0f;
        if (!dontreset) gameObject().sendMessage("ResetRotation");
        break;
    case tl::TouchPhase::Canceled:
        break;
    }
}

} // namespace game
