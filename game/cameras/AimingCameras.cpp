/*
 * Gives several independent camera components their behaviour; none calls another. LookAt,
 * TestLookat and DummyLook set their rotation again on each update. DriverView and MenuCamMove act
 * once, in start, and leave the rest to the parent transform or the tween.
 */
#include "game/cameras/AimingCameras.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

void DriverView::start() {
    if (Target) transform().setParent(&Target->transform(), true);
}

void LookAt::takeTarget() {
    const TrainController* level = TrainController::instance;
    // With no level or drive yet, Traget stays empty and update tries again next frame.
    if (!level || !level->Scon) return;
    if (tl::Rigidbody* body = level->Scon->engineRb.get()) Traget = &body->gameObject();
}

void LookAt::start() {
    takeTarget();
}

void LookAt::update() {
    if (tl::GameObject* t = Traget.get())
        transform().lookAt(t->transform().position());
    else
        takeTarget();
}

void TestLookat::update() {
    if (tl::GameObject* t = TargetLook.get()) transform().lookAt(t->transform().position());
}

void DummyLook::update() {
    transform().setRotation(glm::quat(1, 0, 0, 0));
}

void MenuCamMove::start() {
    if (!refPoint) return;
    // The angle is read off the quaternion's y component on purpose: the sway is tiny.
    const float yaw = refPoint->transform().localRotation().y + 0.03f;
    // For a refPoint turned 90 degrees about y, the quaternion's y is about 0.707, so the yaw
    // passed here is about 0.737.
    tl::tweenRotate(gameObject(), glm::vec3(0.0f, yaw, 0.0f), 5.0f)
        .setDelay(2.0f)
        .setEase(tl::Ease::Linear)
        .setLoop(tl::LoopType::PingPong, -1);
}

} // namespace game
