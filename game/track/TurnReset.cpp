/*
 * Works once: when a collider that isEngineCollider() accepts enters, the game object carrying
 * this component is destroyed, and the component goes with it. Other colliders are ignored and
 * leave the object in place.
 */
#include "game/track/TurnReset.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/driving/CabLevers.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

// ---- Route triggers ---------------------------------------------------------------------------

void TurnReset::onTriggerEnter(tl::Collider& other) {
    if (isEngineCollider(other)) engine().destroy(&gameObject());
}

} // namespace game
