#pragma once
/// People: the passengers who board the train, the figures waiting on the platforms and the
/// people by the roads. A handful of clothing variants, each one shared mesh, so a crowd draws
/// instanced; people who walk about have their legs and arms apart, to swing them.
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

/// The hips' height above the soles (m): the legs swing about it.
inline constexpr float kFigureHipHeight = 0.86f;

/// The same figure for someone who walks: a "Body" (torso and head) with the children "LegL",
/// "LegR" (pivoting at the hips) and "ArmL", "ArmR" (at the shoulders), and a WalkCycle on
/// `figure` that swings them while it moves.
tl::GameObject* addWalkingFigureModel(tl::Scene& scene, tl::GameObject& figure, int variant,
                                      float lift);

} // namespace content::models
