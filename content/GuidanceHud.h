#pragma once
/// The display's guidance: what lies ahead along the track (next stop and its distance, the
/// next lower limit, the next signal with a symbol that reads without colour), and the panel
/// offered after a missed stop, with "Restart from save point" and "Restart level".
namespace tl {
class Scene;
}

namespace game {
class TrainController;
}

namespace content {

struct LevelHud;

/// Adds the guidance rows under the speed board and the save-point panel, and the
/// RouteAhead that fills them to "GameManager" (the controller's object).
void addGuidanceHud(tl::Scene& scene, LevelHud& hud, game::TrainController& controller);

/// Canvas units from the screen's top to the guidance board's lowest edge with all its rows
/// shown: what stands under the board stays below this.
float aheadBoardLowest();

} // namespace content
