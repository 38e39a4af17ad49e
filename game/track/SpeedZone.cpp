/*
 * Writes Limit on the sign once, at start, so a later change of Limit does not reach the text.
 * Without a SpeedText or its TextMesh nothing is written.
 */
#include "game/track/SpeedZone.h"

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

void SpeedZone::start() {
    if (tl::GameObject* text = SpeedText.get())
        if (auto* mesh = text->getComponent<tl::TextMesh>()) mesh->text = str(Limit);
}

} // namespace game
