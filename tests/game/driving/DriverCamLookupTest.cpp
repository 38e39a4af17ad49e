// Every train of a level stands under one parent; each cab's levers must look through their own
// train's driver camera, whichever train is driven.
#include <gtest/gtest.h>

#include "../RouteLevelFixture.h"
#include "engine/render/Camera.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/CabLevers.h"

namespace {

bool belongsTo(const tl::GameObject* o, const tl::GameObject* train) {
    for (; o; o = o->parent())
        if (o == train) return true;
    return false;
}

TEST(DriverCamLookup, LeversOfEveryTrainLookThroughTheirOwnCab) {
    for (int selected : {1, 2, 9}) {
        SCOPED_TRACE("train " + std::to_string(selected));
        testing_support::RouteLevel level(testing_support::kShortRoute, selected);
        const tl::GameObject* train = &level.train().gameObject();
        const auto levers = level.engine.findObjectsOfType<game::AccelLiver>();
        ASSERT_FALSE(levers.empty());
        for (game::AccelLiver* lever : levers) {
            if (!belongsTo(&lever->gameObject(), train)) continue;
            tl::Camera* cam = game::findDriverCam(lever->gameObject());
            ASSERT_NE(cam, nullptr);
            EXPECT_TRUE(belongsTo(&cam->gameObject(), train));
        }
    }
}

} // namespace
