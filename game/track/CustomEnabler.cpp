/*
 * Swaps two sets of scenery when the locomotive's collider enters the trigger; the lists aren't
 * changed, so a later entry applies the same swap again.
 */
#include "game/track/CustomEnabler.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Engine.h"
#include "game/core/Format.h"
#include "game/frontend/BGSoundManager.h"
#include "game/level/CamManager.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

void swapObjects(const std::vector<tl::Ref<tl::GameObject>>& off,
                 const std::vector<tl::Ref<tl::GameObject>>& on) {
    // Empty references are skipped. The off pass has to come first, or an object in both lists
    // would end inactive.
    for (const auto& o : off)
        if (o) o->setActive(false);
    for (const auto& o : on)
        if (o) o->setActive(true);
}

void CustomEnabler::onTriggerEnter(tl::Collider& other) {
    if (isEngineCollider(other)) swapObjects(objsToDisable, objsToEnable);
}

} // namespace game
