// The ground slabs under a line: wherever a slab reaches, its top stays below the rails by the
// ground's depth, on steep grades up and down as on the level.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../game/RouteLevelFixture.h"
#include "content/RoutePath.h"
#include "engine/physics/Collider.h"

namespace {

// Walks the line in steps of 5 m and compares the rail height with the top of each slab that lies
// under the point. The route climbs and falls at 3.5, with a curve on the falling part.
TEST(GroundSlabs, StayUnderTheRailsOnSteepGrades) {
    const char* route = R"({"level": 1,
      "track": [{"straight": 300}, {"straight": 400, "grade": 3.5}, {"curve": 400, "angle": 30, "grade": -3.5},
                {"straight": 300}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 1100}]})";
    testing_support::RouteLevel level(route);
    const content::RoutePath path =
        content::RoutePath::build(level.route.origin, level.route.heading, level.route.track);
    tl::GameObject* ground = level.engine.scenes().active().find("Ground");
    ASSERT_NE(ground, nullptr);
    int covered = 0;
    for (double d = 0.0; d <= path.length(); d += 5.0) {
        const glm::vec3 rail = path.positionAt(d);
        for (tl::GameObject* slab : ground->children()) {
            const auto* box = slab->getComponent<tl::BoxCollider>();
            ASSERT_NE(box, nullptr);
            // Turning the offset back by the slab's rotation gives the point in the slab's own
            // axes, where its length and width can be compared directly.
            const glm::vec3 local =
                glm::inverse(slab->transform().rotation()) * (rail - slab->transform().position());
            // Height is left out on purpose: a slab that rises above the rails must still count as
            // under the point, or the fault would be skipped.
            if (std::abs(local.z) > box->size.z / 2.0f || std::abs(local.x) > box->size.x / 2.0f)
                continue;
            ++covered;
            const float top = slab->transform().position().y + box->center.y + box->size.y / 2.0f;
            EXPECT_LE(top, rail.y - 0.85f)
                << "the slab under " << d << " m reaches up to the rails";
        }
    }
    // Keeps the test from passing with nothing compared. Overlapping slabs count once each for the
    // same point.
    EXPECT_GT(covered, 200) << "every stretch of line has a slab under it";
}

} // namespace
