/*
 * Keeps the index of the last waypoint whose trigger was entered and puts the progress camera at
 * that waypoint's mark, beginning with waypoint 0.
 */
#include "game/level/TrainWayProgress.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/track/WayPoint.h"
#include "game/track/WayPointContainer.h"

namespace game {

void TrainWayProgress::start() {
    curPoint = 0;
    placeCamera();
}

void TrainWayProgress::onTriggerEnter(tl::Collider& other) {
    if (WayPoint* wp = other.gameObject().getComponent<WayPoint>()) {
        curPoint = wp->wpIndex;
        placeCamera();
    }
}

void TrainWayProgress::placeCamera() {
    WayPointContainer* container = WC.get();
    // An index outside the container's list, like a waypoint without a mark below, leaves the
    // camera where it stands.
    if (!container || !WayCamera || curPoint < 0 ||
        static_cast<std::size_t>(curPoint) >= container->WayPoints.size())
        return;
    WayPoint* wp = container->WayPoints[static_cast<std::size_t>(curPoint)].get();
    if (wp && wp->CamRef) WayCamera->transform().setPosition(wp->CamRef->transform().position());
}

} // namespace game
