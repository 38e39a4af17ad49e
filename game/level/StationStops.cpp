/*
 * Reacts to the locomotive meeting the level's trigger volumes: it locks the camera, flags parking
 * spots, flashes an approach text and records the save point. Parking works in two stages, as
 * triggers set flags on a ParkingSpot and the spot's update acts on them once the train is slow
 * enough. The flags can be set from either side of the contact: ParkTriggers recognises the engine
 * collider, while CollisionManager recognises the spot's triggers by name.
 */
#include "game/level/StationStops.h"

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

bool isEngineCollider(const tl::Collider& other) {
    // Identified by the exact object name, so renaming that object would silence the handlers that
    // ask here.
    return other.gameObject().name() == "EngineCollider";
}

void StationTrigger::onTriggerEnter(tl::Collider& other) {
    if (isEngineCollider(other) && TrainController::instance) TrainController::instance->LockCam();
}

void StationTrigger::onTriggerExit(tl::Collider& other) {
    if (isEngineCollider(other) && TrainController::instance)
        TrainController::instance->UnlockCam();
}

void ParkingSpot::update() {
    if (!FrontActive) return;
    TrainController* level = TrainController::instance;
    if (!level || !level->Scon) return;
    // The speed must be strictly below the limit, so exactly 10 does not count as a stop. A failed
    // level accepts none.
    if (level->Scon->CurSpeed >= kStopSpeed || level->State == Gamestate::LevelFailed) return;
    if (isWrongStation) {
        level->WrongStation();
        return;
    }
    level->StationArrived(this);
    if (Chars) Chars->setActive(false);
}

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

void ParkTriggers::remapReferences(const tl::CloneMap& map) {
    map.remap(Spot);
}

namespace {
ParkingSpot* spotOfNamedTrigger(tl::Collider& trigger, bool& front) {
    // The two names are the contract with the scene, and the ParkingSpot is expected on the
    // trigger's direct parent. front is written only when a name matches, so callers use it only
    // with a non-null result.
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

void ApprochingDesti::start() {
    if (tl::Text* t = reaching.get()) {
        // Keeps the label's own colour with the alpha at 0, and from here on just the alpha
        // changes.
        temp = t->color();
        temp.a = 0.0f;
        t->setColor(temp);
    }
}

void ApprochingDesti::onTriggerEnter(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    engine().log().info("near to destination");
    if (tl::Text* t = reaching.get()) {
        temp.a = 1.0f;
        t->setColor(temp);
    }
    // The text is fully visible until the delay ends, then fadeout hides it in a single step.
    invoke("fadeout", 0.7f);
}

void ApprochingDesti::fadeout() {
    if (tl::Text* t = reaching.get()) {
        temp.a = 0.0f;
        t->setColor(temp);
    }
}

void SavePoint::onTriggerStay(tl::Collider& other) {
    // Set again for as long as the contact lasts. Leaving does not clear it, so the last save
    // point touched remains the restart place until another replaces it.
    if (isEngineCollider(other) && TrainController::instance)
        TrainController::instance->SavePoint = &gameObject();
}

} // namespace game
