#pragma once
/// The horizontal turn slider of the HUD: dragging the knob more than kDeadZone pixels from its
/// rest place (the middle of the slider, wherever the display has put it) requests that side;
/// releasing it ends the request and the knob glides back.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace tl {
class Canvas;
class RectTransform;
} // namespace tl

namespace game {

class TurnSlider : public tl::Behaviour<TurnSlider> {
  public:
    tl::Ref<tl::GameObject> Thumb;
    tl::Ref<tl::Canvas> canvas;
    bool Dragging = false;

    static constexpr float kDeadZone = 5.0f;   ///< pixels either side of the rest place
    static constexpr float kGlideRate = 10.0f; ///< per second, the knob's return

    /// The screen-pixel rectangle of an interface element (only its horizontal extent matters).
    static tl::Rect GetScreenRect(const tl::RectTransform& rect, const tl::Canvas& canvas);

    void update() override;
    void onPointerDown(const tl::PointerEventData& data) override;
    void onPointerUp(const tl::PointerEventData& data) override;
    void onDisable() override;

    /// The knob's centre in screen pixels.
    glm::vec3 knobPosition() const;
    /// The knob's rest place in screen pixels: the slider's middle.
    glm::vec3 restPosition() const;

  private:
    void moveKnob(const glm::vec3& screen);

    /// The slider's screen-pixel rectangle.
    tl::Rect ownRect() const;

    int m_pointer = 0; ///< the pointer dragging the knob
    glm::vec3 pos{0.0f};
};

/// Dismisses the level-2 turn tutorial (its pop-up and its pause), as the first touch of a turn
/// control does.
void dismissTurnTutorial(tl::Engine& engine);

} // namespace game
