// The route-progress waypoints are numbered in child order, each with its camera mark.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "game/track/WayPoint.h"
#include "game/track/WayPointContainer.h"

// Builds a container with three waypoints created as C, A, B, so a list sorted by name would fail
// the comparison with children() at each index.
TEST(WayPointContainer, NumbersItsChildrenInChildOrder) {
    testing_support::World world;
    tl::GameObject* container = world.object("WayPoints");
    std::vector<tl::GameObject*> marks;
    for (const char* name : {"C", "A", "B"}) {
        tl::GameObject* wp = world.object(name, container);
        marks.push_back(world.object(std::string(name) + "Cam", wp));
        // Each waypoint gets a second child after its mark, so CamRef has to end on the one
        // created first.
        world.object(std::string(name) + "Other", wp);
        wp->addComponent<game::WayPoint>();
    }
    auto* list = container->addComponent<game::WayPointContainer>();
    // The list is read after a frame has run, when numbering must be complete.
    world.frames(1);
    ASSERT_EQ(list->WayPoints.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        game::WayPoint* wp = list->WayPoints[static_cast<std::size_t>(i)].get();
        ASSERT_NE(wp, nullptr);
        EXPECT_EQ(&wp->gameObject(), container->children()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(wp->wpIndex, i);
        EXPECT_EQ(wp->CamRef.get(), marks[static_cast<std::size_t>(i)]);
    }
}
