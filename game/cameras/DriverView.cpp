/*
 * Attaches the object once, in start; with no Target it keeps its parent, and assigning one later
 * has no effect.
 */
#include "game/cameras/DriverView.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

void DriverView::start() {
    if (Target) transform().setParent(&Target->transform(), true);
}

} // namespace game
