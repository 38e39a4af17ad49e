#include "game/track/WayPointContainer.h"

#include "engine/scene/GameObject.h"

namespace game {

void WayPointContainer::build() {
    // Built already at awake: the route-progress camera reads waypoint 0 when it starts.
    WayPoints.clear();
    const auto& children = gameObject().children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        WayPoint* wp = children[i]->getComponent<WayPoint>();
        WayPoints.emplace_back(wp);
        if (wp) {
            wp->wpIndex = static_cast<int>(i);
            if (!wp->CamRef && !children[i]->children().empty())
                wp->CamRef = children[i]->children().front();
        }
    }
}

} // namespace game
