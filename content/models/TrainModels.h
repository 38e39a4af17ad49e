#pragma once
/// The look of the nine trains: each locomotive and coach one painted mesh on its body object,
/// shaped by the train's style and number (cab, nose, roof gear, window band, stripes) and
/// coloured by its livery, and the sliding door panels.
namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace content {
struct TrainDef;
}

namespace content::models {

/// Which of the shapes its style offers a train has (0, 1 or 2): trains of one style differ by
/// number. The high-speed style has two shapes, `shapeOf % 2`.
int shapeOf(const TrainDef& def);

/// Gives the locomotive body `locomotive` (origin on the rail head at its centre, +z forward)
/// of `length` metres a child "LocoModel".
tl::GameObject* addLocomotiveModel(tl::Scene& scene, tl::GameObject& locomotive,
                                   const TrainDef& def, float length);
/// Gives a coach body of `length` metres a child "CoachModel"; door openings are drawn where the
/// doors slide, `doorZ` metres from its centre (front and back).
tl::GameObject* addCoachModel(tl::Scene& scene, tl::GameObject& coach, const TrainDef& def,
                              float length, float doorZ);
/// Gives a door's sliding "Panel" its leaf, in the livery of the coach it belongs to.
tl::GameObject* addDoorPanelModel(tl::Scene& scene, tl::GameObject& panel, const TrainDef& def);

} // namespace content::models
