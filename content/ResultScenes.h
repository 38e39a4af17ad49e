#pragma once
/// The scenes that end a level: "LevelComplete", "LevelFail" and "levelFailed" (a train part
/// touched the ground).
namespace tl {
class Scene;
}

namespace content {

void buildLevelCompleteScene(tl::Scene& scene);
void buildLevelFailScene(tl::Scene& scene);
void buildGroundFailScene(tl::Scene& scene);

} // namespace content
