#pragma once
/// The objects of the start scene that live for the whole run: the hub "AdManager" with the
/// remote-configuration reader, and the service pages' canvas.
namespace tl {
class Scene;
}

namespace content {

/// Creates the service objects in the scene being built; each keeps itself for the run once
/// awake. The hub starts the run's first-scene decision when it starts.
void buildServiceObjects(tl::Scene& scene);

} // namespace content
