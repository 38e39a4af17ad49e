/*
 * Treats ground contact, by collision or by trigger, as a derailment, and sends both through fail
 * so that they end the same way.
 */
#include "game/traffic/GroundLevelFail.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/frontend/BGSoundManager.h"
#include "game/level/CamManager.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

namespace {
constexpr int kGroundFailure = 2;
} // namespace

void GroundLevelFail::onCollisionEnter(const tl::Collision& collision) {
    if (collision.contacts.empty() || !collision.gameObject().compareTag("Ground")) return;
    engine().log().info("LevelFail");
    fail();
}

void GroundLevelFail::onTriggerEnter(tl::Collider& other) {
    if (other.gameObject().compareTag("Ground")) fail();
}

void GroundLevelFail::fail() {
    // Without a controller, or when it returns false for the offer, the code goes on to the fail
    // scene.
    if (TrainController* level = TrainController::instance)
        if (level->OfferSavePointRestart("DERAILED")) return;
    // Stored before the scene load, so the value is already in place when the next scene starts.
    engine().prefs().setInt(keys::LevelFailCondition, kGroundFailure);
    engine().scenes().loadScene(scenes::kGroundFail);
}

} // namespace game
