#pragma once
/// A row of buttons of which only those with a target are on screen. A link button whose page
/// the deployment does not set, or a more-games button before any tiles have arrived, would do
/// nothing when pressed, so it is hidden, and the shown ones close up: laid out side by side
/// from `firstX` (or centred on it) `spacing` canvas units apart, each keeping its own height.
/// The targets are looked at every frame, so a button appears once its target does.
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class GameObject;
} // namespace tl

namespace game {

class ButtonRow : public tl::Behaviour<ButtonRow> {
  public:
    struct Entry {
        tl::Ref<tl::GameObject> button;
        /// Whether pressing the button reaches something; empty for a button that always does.
        std::function<bool()> hasTarget;
    };

    /// The buttons, in their order along the row.
    std::vector<Entry> buttons;
    /// Anchored x of the first shown button, or of the row's middle when `centred`.
    float firstX = 0.0f;
    bool centred = false;
    /// Canvas units between the pivots of two neighbours.
    float spacing = 200.0f;
    /// False: the buttons keep their places and are only shown or hidden.
    bool layOut = true;

    void start() override;
    void update() override;

    /// Shows the buttons with a target and lays them out (as every frame does).
    void arrange();

  private:
    std::vector<bool> m_shown;
};

} // namespace game
