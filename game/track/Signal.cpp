/*
 * Shows a signal as stop or clear by switching its lamps, its trigger object and its arm together.
 * Each part is optional and skipped when unset.
 */
#include "game/track/Signal.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

void Signal::start() {
    if (RedLight) RedLight->setActive(false);
}

void Signal::Stop() {
    if (RedLight) RedLight->setActive(true);
    if (GreenLight) GreenLight->setActive(false);
    if (FineTrigger) FineTrigger->setActive(true);
    turnArm(kStopAngle);
}

void Signal::Go() {
    if (RedLight) RedLight->setActive(false);
    if (GreenLight) GreenLight->setActive(true);
    if (FineTrigger) FineTrigger->setActive(false);
    turnArm(kClearAngle);
}

// No separate flag is kept: the trigger's own active state is the record, so without a FineTrigger
// this is false even after Stop().
bool Signal::isRed() const {
    return FineTrigger && FineTrigger->activeSelf();
}

void Signal::turnArm(float zDegrees) {
    tl::GameObject* arm = Gate.get();
    if (!arm) return;
    // Keeps the arm's present x and y angles.
    glm::vec3 euler = arm->transform().eulerAngles();
    euler.z = zDegrees;
    // A new rotate tween replaces the running one and starts from where the arm has got to.
    tl::tweenRotate(*arm, euler, kArmSeconds).setEase(tl::Ease::OutExpo);
}

} // namespace game
