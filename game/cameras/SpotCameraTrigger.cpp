/*
 * Ignores colliders that isEngineCollider rejects, then tells the level's camera manager about the
 * switch before placing and toggling the spot camera.
 */
#include "game/cameras/SpotCameraTrigger.h"

#include "engine/scene/GameObject.h"
#include "game/level/CamManager.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

void SpotCameraTrigger::onTriggerEnter(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    TrainController* level = TrainController::instance;
    if (!level) return;
    if (CamManager* director = level->CManager.get()) director->TriggerSpotCam(enable);
    if (tl::GameObject* cam = level->SpotCam.get()) {
        // Moved before setActive, so the camera already stands at Spot when that call enables it.
        if (Spot) cam->transform().setPosition(Spot->transform().position());
        cam->setActive(enable);
    }
}

} // namespace game
