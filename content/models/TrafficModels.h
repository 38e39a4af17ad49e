#pragma once
/// The look of a level's traffic and hazards: AI and dummy trains in liveries of their own
/// (never one of the player's trains), road cars of four shapes in several colours with wheels
/// that roll, and the striped barricades with their lamps. Each model is a few shared painted
/// meshes, so repeats draw instanced.
#include <vector>

#include <glm/glm.hpp>

namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace content {
struct TrainDef;
struct TrainTable;
} // namespace content

namespace content::models {

/// The look of AI train `index` of level `level`: the shape of one of the train table's
/// styles, painted in one of the AI liveries (which no player train wears).
TrainDef aiTrainLook(const TrainTable& trains, int level, int index);

/// Gives the car bodies of an AI or dummy train their models: `cars` in order from the front,
/// the locomotive first, each with its origin on the rail head at its centre and +z towards the
/// train's front; `lengths` their lengths (m).
void addAiTrainModels(tl::Scene& scene, const TrainDef& look,
                      const std::vector<tl::GameObject*>& cars, const std::vector<float>& lengths);

enum class RoadCarShape { Hatchback, Saloon, Van, Lorry };
inline constexpr int kRoadCarShapes = 4;
inline constexpr int kRoadCarColours = 7;

/// Gives road car `car` (origin on the road, +z forward) its body in `colour` (any integer)
/// and four wheels "Wheel" that a WheelTurn rolls as it moves.
tl::GameObject* addRoadCarModel(tl::Scene& scene, tl::GameObject& car, RoadCarShape shape,
                                int colour);

/// Gives a barricade (origin on the rail head at the middle of the track, the barrier across
/// its x axis) its model: red and white boards on two posts, a lamp on each.
tl::GameObject* addBarricadeModel(tl::Scene& scene, tl::GameObject& barricade);

} // namespace content::models
