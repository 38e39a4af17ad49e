#pragma once
/// Turns a one-finger drag in the cab view (CamView DriveView) into look rates for the
/// SmoothMouseLook on the same object: the further the finger is from where the drag began
/// (which creeps after it), the faster the view turns, up to a rate of 2 each way.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

class SmoothMouseLook;

class TouchDragControll : public tl::Behaviour<TouchDragControll> {
  public:
    /// Lifting the finger does not ask the look for a snap-back.
    bool dontreset = false;

    void start() override;
    void update() override;

    bool dragging() const { return Dragging; }
    glm::vec2 lookRates() const { return {offsetX, offsetY}; }

  private:
    tl::Ref<SmoothMouseLook> mouelook;
    bool Dragging = false;
    float X1 = 0, Y1 = 0; ///< drag origin, fractions of the screen
    float X2 = 0, Y2 = 0; ///< the finger, fractions of the screen
    glm::vec2 TouchPos{0.0f};
    float offsetX = 0, offsetY = 0;
};

} // namespace game
