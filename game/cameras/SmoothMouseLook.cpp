#include "game/cameras/SmoothMouseLook.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/level/TrainController.h"

namespace game {

void SmoothMouseLook::describe(tl::Methods<SmoothMouseLook>& m) {
    m.add("ResetRotation", &SmoothMouseLook::ResetRotation);
}

void SmoothMouseLook::awake() {
    sensitivityAmt = sensitivity;
    originalRotation = transform().localRotation();
}

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    return std::clamp(std::fmod(angle, 360.0f), min, max);
}

void SmoothMouseLook::ResetRotation() {
    if (!AutoReset) return;
    offsetX = offsetY = rotationX = rotationY = 0.0f;
    transform().setLocalRotation(originalRotation);
}

void SmoothMouseLook::update() {
    const tl::Time& time = engine().time();
    const float scale = time.timeScale();
    const float smoothDt = time.smoothDeltaTime();
    if (scale <= 0.0f || smoothDt <= 0.0f) return;

    // The rates are per 1/60 s of game time: a paused or slowed game turns the view less, and
    // the same drag turns it as far at any frame rate.
    if (!TrainController::mouseOverUI) {
        const float sixtieths = 60.0f * time.deltaTime();
        rotationX += offsetX * sensitivityAmt * SenXMult * sixtieths;
        rotationY += offsetY * sensitivityAmt * SenYMult * sixtieths;
    }
    if (engine().system<tl::Input>().getMouseButtonUp()) ResetRotation();
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);

    const glm::quat yaw = glm::angleAxis(glm::radians(rotationX), glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(glm::radians(rotationY), glm::vec3(-1, 0, 0));
    const glm::quat target = originalRotation * yaw * pitch;
    const float t = std::clamp(smoothSpeed * smoothDt * 60.0f / scale, 0.0f, 1.0f);
    const glm::quat turned = glm::slerp(transform().localRotation(), target, t);
    // A yaw after a pitch rolls the view; the cab look never leans.
    const glm::vec3 e = tl::Transform::eulerFromQuat(turned);
    transform().setLocalRotation(tl::Transform::quatFromEuler({e.x, e.y, 0.0f}));
}

} // namespace game
