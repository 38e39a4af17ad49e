/*
 * Turns a drag on the cab lever into a throttle request and a matching lever angle. Each
 * driveTurn() sends the angle reached on the previous turn, lets a brake cancel the drag, looks
 * for a new press, follows the held pointer and then moves the angle. AccelValue and the visible
 * rotation follow rotationX, which followThrottle() and RepositionLiver() also write. awake() must
 * run first, as it finds the level and records the rest pose.
 */
#include "game/driving/AccelLiver.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rail/RailTrain.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "game/core/Format.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"
#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptAccelLiverAccelValue(AccelLiver::AccelValue);
const tl::KeptStatic keptAccelLiverEnabled(AccelLiver::enabled);
} // namespace

void AccelLiver::describe(tl::Methods<AccelLiver>& m) {
    m.add("RepositionLiver", &AccelLiver::RepositionLiver);
}

float AccelLiver::ClampAngle(float angle, float lo, float hi) {
    return std::clamp(std::fmod(angle, 360.0f), lo, hi);
}

void AccelLiver::awake() {
    enabled = true;
    dragging = false;
    rotationAxis = transform().right();
    originalRotation = transform().localRotation();
    initRot = originalRotation.x;
    Controller = levelController(engine());
    Cam = findDriverCam(gameObject());
    rotationX = 0.0f;
}

void AccelLiver::turnToward(float angle, float factor) {
    const tl::Time& time = engine().time();
    const glm::quat target =
        originalRotation * glm::angleAxis(glm::radians(angle), glm::vec3(1, 0, 0));
    // At scale 1 and 60 frames a second, a factor of 0.1 gives t = 0.1, a tenth of the remaining
    // turn per call. Scale 0 would divide by zero, so a paused game puts the lever at its target
    // at once.
    const float scale = time.timeScale();
    const float t =
        scale > 0.0f ? std::min(1.0f, time.smoothDeltaTime() * factor * 60.0f / scale) : 1.0f;
    transform().setLocalRotation(glm::slerp(transform().localRotation(), target, t));
}

void AccelLiver::onEnable() {
    if (TrainController* level = Controller.get())
        level->joinDriveTurns(DriveControl::CabThrottle, *this);
}

void AccelLiver::driveTurn() {
    if (!enabled) return;
    TrainController* level = Controller.get();
    if (!level) return;
    tl::Input& input = engine().system<tl::Input>();
    const float height = static_cast<float>(input.screenHeight());
    if (dragging) {
        // Uses the angle from the previous turn: 10 degrees in a range of 0 to 40 asks for 0.25.
        AccelValue = rotationX / (max - min);
        level->requestThrottle(DriveControl::CabThrottle, AccelValue);
    }
    // Comes after the drag's request so that the brake's zero is the later one. m_held stays set,
    // so the same finger must lift and press again to drag.
    if (level->Breaking) {
        engine().log().info("Breking On");
        dragging = false;
        AccelValue = 0.0f;
        level->requestThrottle(DriveControl::CabThrottle, 0.0f);
        rotationX = 0.0f;
        turnToward(0.0f, 0.3f);
    }
    if (!m_held)
        if (const std::optional<int> id = pressOnCabControl(engine(), Cam.get(), gameObject())) {
            m_held = id;
            firstPos = curPos = input.pointer(*id)->position.y / height;
            direction = 0.0f;
            dragging = true;
            level->requestBrake(DriveControl::CabThrottle, false);
            TrainController::holdControl(*this, *id);
        }
    // The finger keeps the control until it lifts, also after the brake ended its drag.
    if (m_held) {
        const std::optional<tl::Pointer> p = input.pointer(*m_held);
        if (!p || p->released) {
            dragging = false;
            direction = 0.0f;
            TrainController::letGoControl(*this, *m_held);
            m_held.reset();
        } else if (dragging) {
            curPos = p->position.y / height;
            direction = curPos - firstPos;
            // The reference creeps 0.1% of the gap each turn, so a finger held still very slowly
            // loses its lead: at a gap of 0.1 it moves by 0.0001.
            firstPos += 0.001f * (curPos - firstPos);
        }
    }
    if (dragging) {
        level->requestBrake(DriveControl::CabThrottle, false);
        // Distance past the dead zone does not matter: 0.03 and 0.3 both add speed once, so the
        // default 0.1 needs about 400 turns to cover 40 degrees.
        if (direction > kDeadZone) rotationX += speed;
        if (direction < -kDeadZone) rotationX -= speed;
        rotationX = ClampAngle(rotationX, min, max);
        turnToward(rotationX, 0.1f);
        if (level->CurLevel == 1 && level->Scon && level->Scon->AccelHelp &&
            level->Scon->AccelHelp->activeInHierarchy())
            level->Scon->AccelHelper3D(false);
    }
}

void AccelLiver::onDisable() {
    if (TrainController* level = Controller.get()) level->leaveDriveTurns(*this);
    // A lever switched off in mid-drag gets no turn to see the lift, so the pointer is given back
    // here.
    if (m_held) TrainController::letGoControl(*this, *m_held);
    m_held.reset();
    dragging = false;
    direction = 0.0f;
}

void AccelLiver::followThrottle(float fraction) {
    if (!enabled || dragging) return;
    rotationX = ClampAngle(std::clamp(fraction, 0.0f, 1.0f) * (max - min), min, max);
    AccelValue = rotationX / (max - min);
    turnToward(rotationX, 0.1f);
}

// Sets the pose directly rather than easing toward it, and takes 0 when there is no level. Setting
// enabled lets driveTurn() and followThrottle() act again.
void AccelLiver::RepositionLiver() {
    TrainController* level = Controller.get();
    const float accel = level ? level->Accel : 0.0f;
    rotationX = accel * (max - min);
    engine().log().info("Reposition" + str(accel));
    AccelValue = rotationX / (max - min);
    transform().setLocalRotation(originalRotation *
                                 glm::angleAxis(glm::radians(rotationX), glm::vec3(1, 0, 0)));
    enabled = true;
}

} // namespace game
