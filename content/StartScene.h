#pragma once
/// The start scene (build position 0): the title card, then on to the first level to play.
namespace tl {
class Scene;
}

namespace content {

void buildStartScene(tl::Scene& scene);

} // namespace content
