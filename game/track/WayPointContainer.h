#pragma once
/// Numbers the waypoints of its children, in child order, for the cameras that follow them.
#include <vector>

#include "engine/scene/Component.h"
#include "game/track/WayPoint.h"

namespace game {

class WayPointContainer : public tl::Behaviour<WayPointContainer> {
  public:
    std::vector<tl::Ref<WayPoint>> WayPoints;
    void awake() override { build(); }
    void start() override { build(); }
    /// Numbers the waypoints on the children in child order.
    void build();
};

} // namespace game
