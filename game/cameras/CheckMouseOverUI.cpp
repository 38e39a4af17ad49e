/*
 * Turns pointer events into holds on TrainController, identified by this control and the pointer
 * id: entering takes a hold, while leaving or releasing gives up that pointer's hold.
 */
#include "game/cameras/CheckMouseOverUI.h"

#include "engine/scene/Engine.h"
#include "engine/ui/PointerEventData.h"
#include "game/level/TrainController.h"

namespace game {

void CheckMouseOverUI::onPointerEnter(const tl::PointerEventData& e) {
    TrainController::holdControl(*this, e.pointerId);
    engine().log().info("UiEnter");
}

void CheckMouseOverUI::onPointerExit(const tl::PointerEventData& e) {
    TrainController::letGoControl(*this, e.pointerId);
    engine().log().info("UiExit");
}

void CheckMouseOverUI::onPointerUp(const tl::PointerEventData& e) {
    TrainController::letGoControl(*this, e.pointerId);
    engine().log().info("UiUp");
}

void CheckMouseOverUI::onDisable() {
    // No exit or release event reaches a control that is gone.
    TrainController::letGoControl(*this);
}

} // namespace game
