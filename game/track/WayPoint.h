#pragma once
/// Route waypoints, numbered by their place under a WayPointContainer; the route-progress camera
/// jumps to a waypoint's camera mark when the train passes it.

#include "engine/scene/Component.h"

namespace game {

class WayPoint : public tl::Behaviour<WayPoint> {
  public:
    tl::Ref<tl::GameObject> CamRef; ///< the waypoint's first child: where the camera goes
    int wpIndex = 0;
    void start() override;
};

} // namespace game
