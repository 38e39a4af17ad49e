#pragma once
/// What a level shows to teach and inform the player: the help pop-ups with their close buttons,
/// the multi-page introduction, the turn indicators, the on-screen speed dial, the horn button's
/// hold, the door button's sound; on each train the cab's 3D help marks, speed gauge and engine
/// sound; and the help triggers a route places along its line.
#include <glm/glm.hpp>

namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace game {
class TrainController;
}

namespace content::models {
struct CabLayout;
}

namespace content {

struct LevelHud;
struct RouteDef;
class RoutePath;

/// Adds the helps, indicators and speed dial to a level's display and points the controller's
/// help fields at them. Every pop-up that pauses the game has a close button named after it
/// ("BrakeHelp" → "BrakeHelpClose"); the introduction's pages have next buttons ("…Next").
void addHudHelps(tl::Scene& scene, LevelHud& hud, game::TrainController& controller);

/// The cab's 3D help marks over the levers, its speed gauge, the engine sound and a listener on
/// each of the train's cameras, on a train whose TrainSelfControll is already in place. The marks
/// show in levels 0 to 2 only.
void addCabExtras(tl::Scene& scene, tl::GameObject& trainRoot, tl::GameObject& locomotive,
                  const models::CabLayout& cab, float maxSpeed);

/// The route's help trigger volumes across the line.
void buildHelpTriggers(tl::Scene& scene, const RouteDef& route, const RoutePath& path,
                       game::TrainController& controller);

} // namespace content
