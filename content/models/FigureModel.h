#pragma once
/// People: the passengers who board the train and the figures waiting on the platforms. A
/// handful of clothing variants, each one shared mesh, so a crowd draws instanced.
#include <string>

namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace content::models {

/// Gives `figure` a body: a child "Body" standing with its feet `lift` metres above the
/// object's origin (the platform's top above the rail head for figures placed at rail height).
/// `variant` picks the clothes (any integer).
tl::GameObject* addFigureModel(tl::Scene& scene, tl::GameObject& figure, int variant, float lift);

} // namespace content::models
