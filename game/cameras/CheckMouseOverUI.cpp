#include "game/cameras/CheckMouseOverUI.h"

#include "engine/scene/Engine.h"
#include "game/level/TrainController.h"

namespace game {

void CheckMouseOverUI::onPointerEnter(const tl::PointerEventData&) {
    TrainController::mouseOverUI = true;
    m_holding = true;
    engine().log().info("UiEnter");
}

void CheckMouseOverUI::onPointerExit(const tl::PointerEventData&) {
    TrainController::mouseOverUI = false;
    m_holding = false;
    engine().log().info("UiExit");
}

void CheckMouseOverUI::onPointerUp(const tl::PointerEventData&) {
    TrainController::mouseOverUI = false;
    m_holding = false;
    engine().log().info("UiUp");
}

void CheckMouseOverUI::onDisable() {
    // No exit or release event reaches a control that is gone.
    if (m_holding) TrainController::mouseOverUI = false;
    m_holding = false;
}

} // namespace game
