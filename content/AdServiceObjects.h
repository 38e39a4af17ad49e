#pragma once
/// The advertising layer and the games-service wrapper for the start scene: objects that live
/// for the whole run ("admanager" with the games-service controller below it, and
/// "AdProviders"). Building them again in a later scene leaves the first ones in charge.
namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace content {

/// Creates the objects in `scene`; returns the "admanager" object.
tl::GameObject* buildAdServiceObjects(tl::Scene& scene);

} // namespace content
