#pragma once
/// The game's build list: every scene, in build order (position 0 is the start scene).
namespace tl {
class SceneManager;
}

namespace content {

void registerScenes(tl::SceneManager& scenes);

} // namespace content
