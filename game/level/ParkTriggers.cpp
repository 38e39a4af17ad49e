/*
 * Turns the engine collider's entering and leaving into flags on the linked ParkingSpot, with Type
 * picking the front or the back one. Nothing is decided here: the spot reads its flag in its own
 * update.
 */
#include "game/level/ParkTriggers.h"

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

void ParkTriggers::onTriggerEnter(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    engine().log().info("engine collided");
    if (ParkingSpot* spot = Spot.get())
        (Type == ParkType::Front ? spot->FrontActive : spot->BackActive) = true;
}

void ParkTriggers::onTriggerExit(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    if (ParkingSpot* spot = Spot.get())
        (Type == ParkType::Front ? spot->FrontActive : spot->BackActive) = false;
}

// Passes Spot through the clone map so that a copied trigger can follow the copied spot.
void ParkTriggers::remapReferences(const tl::CloneMap& map) {
    map.remap(Spot);
}

} // namespace game
