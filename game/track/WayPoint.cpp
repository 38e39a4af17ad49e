/*
 * At start, points CamRef at the first child, if any.
 */
#include "game/track/WayPoint.h"

#include "engine/scene/GameObject.h"

namespace game {

void WayPoint::start() {
    if (!gameObject().children().empty()) CamRef = gameObject().children().front();
}

} // namespace game
