/*
 * Flashes two groups of lamps in turn while a train passes. CloseGates starts a repeating Flash
 * and TrainCleared ends it for good: once cleared, the crossing does not flash again. TrainCleared
 * does nothing if the flashing never began.
 */
#include "game/track/CrossingLights.h"

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/level/EngineCollider.h"

namespace game {

void CrossingLights::remapReferences(const tl::CloneMap& map) {
    for (auto& lamp : LampsA)
        map.remap(lamp);
    for (auto& lamp : LampsB)
        map.remap(lamp);
}

void CrossingLights::CloseGates() {
    if (m_flashing || m_cleared) return;
    m_flashing = true;
    invokeRepeating("Flash", 0.0f, flashSeconds);
}

void CrossingLights::TrainCleared() {
    if (!m_flashing) return;
    m_flashing = false;
    m_cleared = true;
    // Stopped before the lamps go dark, or a later Flash would light one group again.
    cancelInvoke("Flash");
    for (const auto* lamps : {&LampsA, &LampsB})
        for (const auto& lamp : *lamps)
            if (lamp) lamp->setActive(false);
}

void CrossingLights::Flash() {
    m_phaseA = !m_phaseA;
    for (auto& lamp : LampsA)
        if (lamp) lamp->setActive(m_phaseA);
    // The second group takes the opposite phase, so exactly one group is lit at a time.
    for (auto& lamp : LampsB)
        if (lamp) lamp->setActive(!m_phaseA);
}

} // namespace game
