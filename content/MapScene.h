#pragma once
/// The level map scene "LevelSelection".
#include <glm/vec3.hpp>

namespace tl {
class Scene;
}

namespace content {

/// Builds the level map: the small world with twenty level buttons, their paths and the map
/// train, the map camera, the objective pop-up with the level table, the free gift, the
/// countdown and the seven-day reward board.
void buildLevelSelectionScene(tl::Scene& s);

/// Where level `level`'s button (1 to 20) stands on the map, metres.
glm::vec3 mapButtonPosition(int level);

} // namespace content
