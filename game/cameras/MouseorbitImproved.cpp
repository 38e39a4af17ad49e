#include "game/cameras/MouseorbitImproved.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/cameras/Glide.h"
#include "game/level/TrainController.h"

namespace game {

namespace {

/// The compass heading of the target's forward direction, degrees; 0 along +Z, 90 along +X.
float headingOf(const tl::GameObject& target) {
    const glm::vec3 f = target.transform().forward();
    if (f.x == 0.0f && f.z == 0.0f) return 0.0f;
    return glm::degrees(std::atan2(f.x, f.z));
}

} // namespace

float MouseorbitImproved::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void MouseorbitImproved::start() {
    const glm::vec3 e = transform().eulerAngles();
    // The yaw is kept relative to the target's heading, which the orbit adds each frame: the
    // camera's world yaw already holds the heading, and counting it twice at a route heading of
    // 150 degrees would swing the camera round under the ground.
    x = e.y;
    if (const tl::GameObject* t = target.get()) x -= headingOf(*t);
    y = e.x;
    if (auto* body = gameObject().getComponent<tl::Rigidbody>())
        body->setConstraints(tl::RigidbodyConstraints::FreezeRotation);
    CanMove = true;
}

void MouseorbitImproved::lateUpdate() {
    const tl::Input& input = engine().system<tl::Input>();
    const glm::vec2 screen = input.screenSize();
    const glm::vec3 pointer{input.mousePosition() / screen, 0.0f};
    const float dt = engine().time().deltaTime();

    if (input.getMouseButtonDown() && CanMove && !TrainController::mouseOverUI) {
        IniialValue = pointer;
        DiffValue = glm::vec3(0.0f);
        Scroller = true;
        engine().log().info("MouseOverFalse");
    }
    // DiffValue is the finger's movement per 1/60 s, gliding after it at 3 a second while it
    // drags and losing 6 % every 1/60 s once it has let go; the view turns by its integral.
    glm::vec3 sixtieths(0.0f); // ∫ DiffValue dt × 60
    if (input.getMouseButtonUp()) Scroller = false;
    if (Scroller && dt > 0.0f) {
        sixtieths =
            60.0f * glideToward(DiffValue, (pointer - IniialValue) / (60.0f * dt), 3.0f, dt);
        IniialValue = pointer;
    } else if (!Scroller) {
        sixtieths = 60.0f * glideToward(DiffValue, glm::vec3(0.0f), coastRate(0.06f), dt);
    }

    tl::GameObject* t = target.get();
    if (!t) return;
    x += sixtieths.x * xSpeed * distance * 0.02f;
    if (Scroller) y += sixtieths.y * ySpeed * distance * 0.02f;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    // Pitch first, then the yaw around the target's heading, so the pitch always lifts the
    // camera whichever way the line runs.
    const glm::quat rotation = tl::Transform::quatFromEuler({y, x + headingOf(*t), 0.0f});
    const glm::vec3 centre = t->transform().position();
    transform().setPosition(rotation * glm::vec3(0.0f, 0.0f, distance) + centre);
    transform().lookAt(centre);
}

} // namespace game
