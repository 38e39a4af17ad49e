#include "game/cameras/CheckMouseOverUI.h"

#include "engine/scene/Engine.h"
#include "game/level/TrainController.h"

namespace game {

void CheckMouseOverUI::onPointerEnter(const tl::PointerEventData&) {
    TrainController::mouseOverUI = true;
    engine().log().info("UiEnter");
}

void CheckMouseOverUI::onPointerExit(const tl::PointerEventData&) {
    TrainController::mouseOverUI = false;
    engine().log().info("UiExit");
}

void CheckMouseOverUI::onPointerUp(const tl::PointerEventData&) {
    TrainController::mouseOverUI = false;
    engine().log().info("UiUp");
}

} // namespace game
