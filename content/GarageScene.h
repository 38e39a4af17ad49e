#pragma once
/// The garage scene "TrainSelection": a stage that shows one of the nine trains at a time under
/// an orbiting camera, with its title, details panel and price, the browse, buy, video,
/// play and link buttons, the coin balance, and the daily bonus board laid over it.
namespace tl {
class GameObject;
class Scene;
} // namespace tl

namespace content {

struct TrainDef;
struct TrainTable;

/// The garage's look: its dark sky, fog, key and fill lights and three warm lamps over the
/// stage. The start scene's backdrop shares it.
void buildGarageLook(tl::Scene& scene);
/// One train as the stage shows it: the locomotive and its first coach ("Locomotive",
/// "Coach1"), nose towards −x, each with a collider a tap can hit. Built inactive.
tl::GameObject* buildShowcaseTrain(tl::Scene& scene, tl::GameObject* parent, const TrainDef& def);

/// Builds the garage from the train table.
void buildGarageScene(tl::Scene& scene, const TrainTable& trains);
/// Builds the garage from the shipped train table; throws with the faults when it is unreadable.
void buildTrainSelectionScene(tl::Scene& scene);

} // namespace content
