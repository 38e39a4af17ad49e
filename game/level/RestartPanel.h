#pragma once
/// On the restart panel (the level controller's `SavePannel`): why the drive stopped, and the
/// two ways on, "Restart from save point" (the save-point restart) and "Restart level". The
/// level shows it after a missed stop and, once a save point was passed, after a crash or a
/// derailment instead of the fail screen.
#include <string>

#include "engine/scene/Component.h"

namespace tl {
class Text;
}

namespace game {

class RestartPanel : public tl::Behaviour<RestartPanel> {
  public:
    /// The panel's headline ("STOP MISSED", "CRASHED", "DERAILED") and the line under it.
    tl::Ref<tl::Text> Title, Line;

    /// Sets both texts and shows the panel.
    void show(const std::string& title, const std::string& line);
};

} // namespace game
