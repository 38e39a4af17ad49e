#pragma once
/// On an interface element: holds TrainController::mouseOverUI while a pointer is on it, so
/// a drag that starts on the control never turns the look or orbit camera. Each pointer holds
/// on its own: lifting one finger off the horn keeps the flag while another holds the throttle.
/// A control that is hidden or goes with its scene lets go of its holds.
#include "engine/scene/Component.h"

namespace game {

class CheckMouseOverUI : public tl::Behaviour<CheckMouseOverUI> {
  public:
    void onPointerEnter(const tl::PointerEventData&) override;
    void onPointerExit(const tl::PointerEventData&) override;
    void onPointerUp(const tl::PointerEventData&) override;
    void onDisable() override;
};

} // namespace game
