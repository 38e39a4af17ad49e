#pragma once
/// The garage scene "TrainSelection": a stage that shows one of the nine trains at a time under
/// an orbiting camera, with its title, details panel and price, the browse, buy, video,
/// play and link buttons, the coin balance, and the daily bonus board laid over it.
namespace tl {
class Scene;
}

namespace content {

struct TrainTable;

/// Builds the garage from the train table.
void buildGarageScene(tl::Scene& scene, const TrainTable& trains);
/// Builds the garage from the shipped train table; throws with the faults when it is unreadable.
void buildTrainSelectionScene(tl::Scene& scene);

} // namespace content
