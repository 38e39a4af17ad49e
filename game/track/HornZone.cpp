/*
 * Closes a crossing's two arms with a tween when "CloseGates" arrives; a missing arm is skipped.
 */
#include "game/track/HornZone.h"

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/level/EngineCollider.h"

namespace game {

namespace {
void closeArm(tl::GameObject* arm, float seconds) {
    if (!arm) return;
    // Starting from the current angles keeps x and y, so the target differs in z alone.
    glm::vec3 euler = arm->transform().eulerAngles();
    euler.z = 0.0f;
    tl::tweenRotate(*arm, euler, seconds).setEase(tl::Ease::OutExpo);
}
} // namespace

void HornZone::CloseGates() {
    closeArm(Gate1.get(), kCloseSeconds);
    closeArm(Gate2.get(), kCloseSeconds);
}

} // namespace game
