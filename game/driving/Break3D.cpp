/*
 * Holds the brake on from press() to release(), whether a finger or other code asks for it.
 * driveTurn() starts a press when a pointer lands on the lever and ends it when that pointer
 * lifts. m_pressed says the brake is on, while m_pointer is set only for a finger, so a press()
 * from elsewhere lasts until release() is called or the lever is disabled.
 */
#include "game/driving/Break3D.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rail/RailTrain.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/Engine.h"
#include "game/core/Format.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

void Break3D::awake() {
    Controller = levelController(engine());
    Anim = gameObject().getComponent<tl::Animator>();
    Cam = findDriverCam(gameObject());
}

void Break3D::start() {
    controller = TrainController::instance;
}

void Break3D::onEnable() {
    if (TrainController* level = Controller.get())
        level->joinDriveTurns(DriveControl::CabBrake, *this);
}

void Break3D::driveTurn() {
    if (!Controller) return;
    tl::Input& input = engine().system<tl::Input>();
    if (!m_pressed)
        if (const std::optional<int> id = pressOnCabControl(engine(), Cam.get(), gameObject())) {
            press();
            m_pointer = id;
            TrainController::holdControl(*this, *id);
        }
    if (m_pointer) {
        const std::optional<tl::Pointer> p = input.pointer(*m_pointer);
        // A pointer that no longer exists counts as lifted, or the brake would stay on.
        if (!p || p->released) release();
    }
}

void Break3D::onDisable() {
    if (TrainController* level = Controller.get()) level->leaveDriveTurns(*this);
    // A disabled lever gets no more turns to notice the lift, so the brake comes off here.
    if (m_pressed) release();
}

void Break3D::press() {
    TrainController* level = Controller.get();
    if (!level) return;
    if (level->Scon && level->Scon->CanShowHelp) level->Scon->BreakHelper3D(false);
    if (Anim) Anim->setBool("Breaking", true);
    level->requestThrottle(DriveControl::CabBrake, 0.0f);
    level->requestBrake(DriveControl::CabBrake, true);
    m_pressed = true;
    engine().log().info("Break");
}

void Break3D::release() {
    // Needs the pointer's id, so it comes before the reset.
    if (m_pointer) TrainController::letGoControl(*this, *m_pointer);
    m_pointer.reset();
    m_pressed = false;
    if (TrainController* level = Controller.get())
        level->requestBrake(DriveControl::CabBrake, false);
    if (Anim) Anim->setBool("Breaking", false);
}

} // namespace game
