/*
 * Turns a camera around a target by dragging, with a glide after release. The start method takes
 * the distance and angles from the camera's placement in the scene. Each lateUpdate then turns
 * pointer movement into a smoothed speed, adds that speed's integral to the two angles, limits
 * them and places the camera. DiffValue carries the speed from frame to frame, and Scroller
 * remembers that a drag began off the interface.
 */
#include "game/frontend/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/cameras/Glide.h"
#include "game/level/TrainController.h"

namespace game {

// Takes off at most one turn before clamping: 370 becomes 10, but 800 only becomes 440 and then
// meets the limits.
float OrbitCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void OrbitCamera::start() {
    if (tl::GameObject* t = target.get())
        distance = glm::distance(transform().position(), t->transform().position());
    // A speed other than zero at the start makes the view drift as it opens, until the coasting in
    // lateUpdate wears it down or a press resets it.
    DiffValue =
        TrainSelection ? glm::vec3(0.003f, -0.005f, 0.0f) : glm::vec3(-0.003f, -0.002f, 0.0f);
    const glm::vec3 angles = transform().eulerAngles();
    // The names are crossed: x holds the turn about the vertical axis and y the tilt.
    x = angles.y;
    y = angles.x;
}

// The release frame still counts as a contact; without it lateUpdate would skip its one-finger
// branch and never clear Scroller on a mouse release.
int OrbitCamera::contacts() const {
    const tl::Input& input = engine().system<tl::Input>();
    const tl::MouseState& mouse = input.mouse();
    return input.touchCount() + (mouse.held || mouse.releasedThisFrame ? 1 : 0);
}

void OrbitCamera::lateUpdate() {
    const tl::Input& input = engine().system<tl::Input>();
    const glm::vec3 pointer{input.mousePosition() / input.screenSize(), 0.0f};
    const float dt = engine().time().deltaTime();

    // DiffValue is the finger's movement per 1/60 s, gliding after it at 2 a second while it
    // drags and losing 10 % every 1/60 s once it has let go; the stage turns by its integral.
    glm::vec3 sixtieths(0.0f); // ∫ DiffValue dt × 60
    bool glided = false;
    const int fingers = contacts();
    if (fingers >= 2) {
        DiffValue = glm::vec3(0.0f);
    } else if (fingers == 1) {
        if (input.getMouseButtonDown() && !TrainController::mouseOverUI) {
            IniialValue = pointer;
            DiffValue = glm::vec3(0.0f);
            Scroller = true;
        }
        if (input.getMouseButtonUp()) {
            Scroller = false;
        } else if (Scroller && !TrainController::mouseOverUI && dt > 0.0f) {
            // Dividing by 60·dt makes the speed independent of frame rate: a move of 0.01 in a
            // 1/30 s frame is 0.005 per sixtieth. The test for dt above zero guards this division.
            sixtieths =
                60.0f * glideToward(DiffValue, (pointer - IniialValue) / (60.0f * dt), 2.0f, dt);
            glided = true;
            IniialValue = pointer;
        }
    }
    // With no drag the speed coasts toward zero. A drag that could not glide this frame, for
    // example with the pointer over the interface, keeps its speed unchanged.
    if (!glided && !Scroller)
        sixtieths = 60.0f * glideToward(DiffValue, glm::vec3(0.0f), coastRate(0.1f), dt);
    else if (!glided)
        sixtieths = 60.0f * dt * DiffValue;

    tl::GameObject* t = target.get();
    if (!t) return;
    x += sixtieths.x * xSpeed * distance * 0.05f;
    y += sixtieths.y * ySpeed * distance * 0.05f;
    y = ClampAngle(y, yMinLimit, yMaxLimit);

    glm::quat orientation;
    glm::vec3 offset;
    // The garage view ignores the tilt, limits the turn and stands on the target's opposite side,
    // hence the negative distance.
    if (TrainSelection) {
        x = ClampAngle(x, kGarageYawMin, kGarageYawMax);
        orientation = tl::Transform::quatFromEuler({0.0f, x, 0.0f});
        offset = orientation * glm::vec3(0.0f, 0.0f, -distance);
    } else {
        orientation = tl::Transform::quatFromEuler({y, x, 0.0f});
        offset = orientation * glm::vec3(0.0f, 0.0f, distance);
    }
    transform().setLocalPosition(offset + t->transform().localPosition());
    transform().lookAt(t->transform().position());
}

} // namespace game
