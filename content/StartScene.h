#pragma once
/// The start scene (build position 0): the title card, then on to the menu. It also creates the
/// sound manager and the scene fader that live for the run, and puts the game into full-screen
/// mode at its first start.
namespace tl {
class Scene;
}

namespace content {

void buildStartScene(tl::Scene& scene);

} // namespace content
