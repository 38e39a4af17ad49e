#pragma once
/// On the train: moves the route-progress camera to the mark of the last waypoint passed.
#include "engine/scene/Component.h"

namespace game {

class WayPointContainer;

class TrainWayProgress : public tl::Behaviour<TrainWayProgress> {
  public:
    int curPoint = 0;
    int TotalPoints = 0;
    tl::Ref<tl::GameObject> WayCamera;
    tl::Ref<WayPointContainer> WC;

    void start() override;
    void onTriggerEnter(tl::Collider& other) override;

  private:
    void placeCamera();
};

} // namespace game
