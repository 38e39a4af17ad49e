/*
 * Switches one mesh collider on and another off, once, when the level starts. Each object is
 * handled on its own: one that is unset or has no mesh collider is skipped and the other still
 * changes.
 */
#include "game/track/MakeTrackTrue.h"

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

void MakeTrackTrue::start() {
    if (OldTrackLeft)
        if (auto* c = OldTrackLeft->getComponent<tl::MeshCollider>()) c->setEnabled(true);
    if (NewTrackLeft)
        if (auto* c = NewTrackLeft->getComponent<tl::MeshCollider>()) c->setEnabled(false);
}

} // namespace game
