/*
 * Turns a hit by the locomotive into a failed level: the state changes at once, the camera shot
 * and sound follow, and LoadLevelFail, registered by name for the delayed invoke, ends the level.
 */
#include "game/traffic/Barricade.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/BGSoundManager.h"
#include "game/level/CamManager.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

void Barricade::describe(tl::Methods<Barricade>& m) {
    m.add("LoadLevelFail", &Barricade::LoadLevelFail);
}

void Barricade::onCollisionEnter(const tl::Collision& collision) {
    TrainController* level = TrainController::instance;
    if (!collision.collider || !isEngineCollider(*collision.collider)) return;
    // The state also serves as a latch. The first hit sets LevelFailed, so further contacts return
    // here and do not queue a second ending.
    if (!level || level->State == Gamestate::LevelFailed) return;
    level->State = Gamestate::LevelFailed;
    level->failTyepe = FailType::Crashed;
    engine().log().info("Crashed" + collision.collider->gameObject().name());
    if (CamManager* director = CamManager::instance) director->BarricadeAction(transform());
    if (BGSoundManager* sound = BGSoundManager::instance)
        sound->PlaySound(effectIndex(Effect::Crash));
    invoke("LoadLevelFail", kFailDelay);
}

void Barricade::LoadLevelFail() {
    if (TrainController* level = TrainController::instance) level->Crashed();
}

} // namespace game
