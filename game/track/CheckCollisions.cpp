/*
 * Turns the locomotive's physics contacts into a level failure and its horn zones into XP changes.
 * The level's shared state decides whether a contact still counts, and the first crash sets it to
 * failed, so later contacts are ignored. The crash is shown first and reported to the level after
 * a delay, through an invoke by name. A horn zone is switched off once it has paid or fined.
 */
#include "game/track/CheckCollisions.h"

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

namespace {

void playCrashSound() {
    if (BGSoundManager* sound = BGSoundManager::instance)
        sound->PlaySound(effectIndex(Effect::Crash));
}

glm::vec3 firstContact(const tl::Collision& col) {
    // A collision without contact points falls back to the struck object's own position.
    return col.contacts.empty() ? col.transform().position() : col.contacts.front().point;
}
} // namespace

void CheckCollisions::onCollisionEnter(const tl::Collision& col) {
    TrainController* level = TrainController::instance;
    if (!level || level->State == Gamestate::LevelFailed) return;
    tl::Transform& struck = col.transform();
    tl::GameObject& struckObject = struck.gameObject();
    const bool aiBody = struckObject.compareTag("AIBody");
    const bool dummy = struckObject.compareTag("DummyAI");
    if (!aiBody && !dummy) return;
    playCrashSound();
    level->failTyepe = FailType::Crashed;
    // A dummy train's body may be held by constraints; they are lifted so that the impact can move
    // it.
    if (dummy)
        if (auto* rb = struckObject.getComponent<tl::Rigidbody>())
            rb->setConstraints(tl::RigidbodyConstraints::None);
    level->State = Gamestate::LevelFailed;
    // The name must match the one registered in describe.
    invoke("fail", kFailDelay);
    if (CamManager::instance) CamManager::instance->LevelFailAction(firstContact(col));
    // The struck body tumbles under physics from now on.
    tl::GameObject& hit = col.collider ? col.collider->gameObject() : struckObject;
    // The collider may sit on a child of the struck object, so the body is added there, and only
    // if it has none.
    if (!hit.getComponent<tl::Rigidbody>()) hit.addComponent<tl::Rigidbody>();
}

void CheckCollisions::onTriggerStay(tl::Collider& other) {
    TrainController* level = TrainController::instance;
    if (other.gameObject().name() != "HornZoneMain" || !level || !level->soundingHorn) return;
    // The text repeats kHornReward by hand, so the two must change together.
    level->ShowMsg("+250XP", false);
    level->updateXP(kHornReward);
    // This trigger fires repeatedly while the train is inside; switching the zone off keeps the
    // reward to one payment.
    other.gameObject().setActive(false);
}

void CheckCollisions::onTriggerExit(tl::Collider& other) {
    TrainController* level = TrainController::instance;
    if (other.gameObject().name() != "HornZoneMain" || !level) return;
    level->ShowMsg("-100XP", true);
    // The fine is itself negative, -100, and is passed on as it stands.
    level->updateXP(kHornFine);
    other.gameObject().setActive(false);
}

void CheckCollisions::fail() {
    if (TrainController::instance) TrainController::instance->Crashed();
}

} // namespace game
