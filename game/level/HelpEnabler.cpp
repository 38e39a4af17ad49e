/*
 * Maps the trigger's help type to a call on the level controller once the locomotive's collider
 * enters; other colliders are ignored. The two combo types open the object set on this trigger
 * instead, through the controller's queue if there is a controller and directly if not.
 */
#include "game/level/HelpEnabler.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

namespace {
// An introduction waits its turn like every other help.
void startCombo(const tl::Ref<tl::GameObject>& combo) {
    tl::GameObject* o = combo.get();
    if (!o) return;
    // Captures the reference by value, because the call may come long after this function has
    // returned. It is checked again then, as the object may be gone by that time.
    auto open = [combo] {
        if (tl::GameObject* c = combo.get()) {
            c->setActive(true);
            c->sendMessage("StartHelp");
        }
    };
    if (TrainController* level = TrainController::instance)
        level->queueHelp(*o, open);
    else
        open();
}
} // namespace

void HelpEnabler::onTriggerEnter(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    TrainController* level = TrainController::instance;
    // Logged even without a controller, when the types other than the combos show nothing.
    engine().log().info("Help " + std::string(nameOf(Type)));
    switch (Type) {
    case HelpType::Swipe:
        if (level) level->ShowSwipeHelp();
        break;
    case HelpType::Brake:
        if (level) level->ShowBrakeHelp();
        break;
    case HelpType::Camera:
        if (level) level->ShowCamHelp();
        break;
    case HelpType::turn:
        if (level) level->ShowTurnHelp();
        break;
    case HelpType::combo1:
        startCombo(ComboObj1);
        break;
    case HelpType::combo2:
        startCombo(ComboObj2);
        break;
    case HelpType::HornXP:
        if (level) level->HornXPHelp();
        break;
    case HelpType::Signal:
        if (level) level->SignalHelp();
        break;
    }
}

} // namespace game
