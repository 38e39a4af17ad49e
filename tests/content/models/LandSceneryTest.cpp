// What a route's scenery does to its land: a coast falls to the sea on its own side only, a
// flat country stays flat, and woods carry many more trees than a moor.
#include <gtest/gtest.h>

#include "../../game/RouteLevelFixture.h"
#include "content/models/Landform.h"

namespace {

using content::models::Landform;
using content::models::LandShape;

TEST(LandScenery, ACoastFallsToTheSeaOnItsSideAndTheBedStaysDry) {
    // The line climbs 6 m in 1000 m, so the bed is expected to follow at 0.006 m per metre: at z =
    // 500 it lies 3 m above its start.
    const std::vector<glm::vec3> line{{0, 0, 0}, {0, 6, 1000}}; // heading +z: right is +x
    // The side of -1 puts the sea on the left, towards -x; the checks at -300 and +300 would swap
    // if the sign changed.
    const Landform coast(line, 3, LandShape{1.0f, -1});
    ASSERT_TRUE(coast.hasSea());
    EXPECT_LT(coast.seaLevel(), -Landform::kGroundBelowRail) << "below the lowest bed";
    for (float z : {50.0f, 500.0f, 950.0f}) {
        const float bed = z * 0.006f - Landform::kGroundBelowRail;
        // Probes one metre inside the flat strip on the sea side, where a fall starting too early
        // would show.
        EXPECT_NEAR(coast.heightAt(-Landform::kFlatWidth + 1.0f, z), bed, 1e-3f)
            << "flat bed at " << z;
        EXPECT_LT(coast.heightAt(-300.0f, z), coast.seaLevel())
            << "under water on the left at " << z;
        EXPECT_GT(coast.heightAt(300.0f, z), coast.seaLevel() + 1.0f)
            << "dry land on the right at " << z;
    }
    const Landform flat(line, 3, LandShape{0.0f, 0});
    EXPECT_FALSE(flat.hasSea());
    // The line is 3 m high at z = 500, and the land must keep that bed's height even 400 m out on
    // both sides.
    for (float x : {-400.0f, -150.0f, 150.0f, 400.0f})
        EXPECT_NEAR(flat.heightAt(x, 500.0f), 3.0f - Landform::kGroundBelowRail, 1e-3f) << x;
}

// Track and stations are the same for each country, so differences in the counts come from the
// scenery setting.
std::string countryRoute(const char* country) {
    return std::string(R"({"level": 4, "track": [{"straight": 900}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 660}],
      "scenery": {"country": ")") +
           country + R"("}})";
}

// A scene without a Trees object counts as having none, so a wholly bare moor is accepted.
std::size_t treesOf(testing_support::RouteLevel& level) {
    tl::GameObject* trees = level.engine.scenes().active().find("Trees");
    return trees ? trees->children().size() : 0;
}

TEST(LandScenery, WoodsAreWoodedMoorsBareTownsBuiltUp) {
    testing_support::RouteLevel woods(countryRoute("woods")), moor(countryRoute("moor")),
        town(countryRoute("town"));
    // If the moor has no trees, the woods still need at least one to pass.
    EXPECT_GT(treesOf(woods), 8 * treesOf(moor));
    const auto houses = [](testing_support::RouteLevel& l) {
        return l.engine.scenes().active().find("Houses")->children().size();
    };
    EXPECT_GT(houses(town), 2 * houses(woods));
    EXPECT_EQ(moor.engine.scenes().active().find("Sea"), nullptr);
    testing_support::RouteLevel coast(countryRoute("coast"));
    EXPECT_NE(coast.engine.scenes().active().find("Sea"), nullptr);
}

} // namespace
