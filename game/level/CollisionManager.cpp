/*
 * Marks the front or back of a parking spot as occupied while this object is in the matching
 * trigger. Entering sets the flag and leaving clears it, both through one lookup by trigger name.
 */
#include "game/level/CollisionManager.h"

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/ParkingSpot.h"
#include "game/level/TrainController.h"

namespace game {

namespace {
// The spot must sit on the trigger's direct parent. `front` is written only for the two known
// names, so callers test the returned pointer before using it.
ParkingSpot* spotOfNamedTrigger(tl::Collider& trigger, bool& front) {
    const std::string& name = trigger.gameObject().name();
    if (name != "FrontTrigger" && name != "BackTrigger") return nullptr;
    front = name == "FrontTrigger";
    tl::GameObject* parent = trigger.gameObject().parent();
    return parent ? parent->getComponent<ParkingSpot>() : nullptr;
}
} // namespace

void CollisionManager::onTriggerEnter(tl::Collider& other) {
    engine().log().info("fsvdgvsdf");
    bool front = false;
    if (ParkingSpot* spot = spotOfNamedTrigger(other, front))
        (front ? spot->FrontActive : spot->BackActive) = true;
}

void CollisionManager::onTriggerExit(tl::Collider& other) {
    bool front = false;
    if (ParkingSpot* spot = spotOfNamedTrigger(other, front))
        (front ? spot->FrontActive : spot->BackActive) = false;
}

} // namespace game
