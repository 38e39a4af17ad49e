#pragma once
/// A small scene that shows the runtime working: a turntable that turns every frame, a signal
/// lamp that blinks on a repeating call, and a departure board driven by a waiting routine.
namespace tl {
class Scene;
}

namespace content {

void buildDemoScene(tl::Scene& scene);

} // namespace content
