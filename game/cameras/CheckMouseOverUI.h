#pragma once
/// On an interface element: holds TrainController::mouseOverUI while the pointer is on it, so
/// a drag that starts on the control never turns the look or orbit camera. A control that is
/// hidden or goes with its scene while the pointer is on it lets go of the flag.
#include "engine/scene/Component.h"

namespace game {

class CheckMouseOverUI : public tl::Behaviour<CheckMouseOverUI> {
  public:
    void onPointerEnter(const tl::PointerEventData&) override;
    void onPointerExit(const tl::PointerEventData&) override;
    void onPointerUp(const tl::PointerEventData&) override;
    void onDisable() override;

  private:
    /// Whether this control set the flag, so hiding another control leaves it alone.
    bool m_holding = false;
};

} // namespace game
