/*
 * Runs a crossing once the locomotive enters the barrier trigger: the trigger sends "CloseGates"
 * to its parent, where HornZone turns the arms and CrossingLights starts a repeating Flash that
 * swaps the two lamp sets.
 */
#include "game/track/LevelCrossing.h"

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/level/StationStops.h"

namespace game {

namespace {
void closeArm(tl::GameObject* arm, float seconds) {
    if (!arm) return;
    glm::vec3 euler = arm->transform().eulerAngles();
    euler.z = 0.0f;
    tl::tweenRotate(*arm, euler, seconds).setEase(tl::Ease::OutExpo);
}
} // namespace

void HornZone::CloseGates() {
    closeArm(Gate1.get(), kCloseSeconds);
    closeArm(Gate2.get(), kCloseSeconds);
}

void CrossingLights::remapReferences(const tl::CloneMap& map) {
    for (auto& lamp : LampsA)
        map.remap(lamp);
    for (auto& lamp : LampsB)
        map.remap(lamp);
}

void CrossingLights::CloseGates() {
    // A second repeat would flip the lamps twice per period and upset their timing.
    if (m_flashing) return;
    m_flashing = true;
    invokeRepeating("Flash", 0.0f, flashSeconds);
}

void CrossingLights::Flash() {
    // m_phaseA starts false, so the first call, made with no delay, lights LampsA; at 0.5 s a set,
    // a full cycle lasts 1 s.
    m_phaseA = !m_phaseA;
    for (auto& lamp : LampsA)
        if (lamp) lamp->setActive(m_phaseA);
    for (auto& lamp : LampsB)
        if (lamp) lamp->setActive(!m_phaseA);
}

void HornZoneEnebler::onTriggerEnter(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    if (tl::GameObject* crossing = gameObject().parent()) crossing->sendMessage("CloseGates");
}

} // namespace game
