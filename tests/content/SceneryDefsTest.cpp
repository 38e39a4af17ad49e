// The "scenery" section of a route file: the country's defaults, the keys that override them,
// and the faults of bad values.
#include <gtest/gtest.h>

#include "content/RouteFile.h"

namespace {

// An empty argument leaves the scenery key out altogether, which is how the defaults are tested.
// Anything else is inserted as raw JSON, so a case can also pass a value that is not an object.
std::string routeWithScenery(const std::string& scenery) {
    return R"({"level": 3, "track": [{"straight": 1000}],
               "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 700}])" +
           (scenery.empty() ? std::string() : ", \"scenery\": " + scenery) + "}";
}

TEST(RouteScenery, CountriesGiveTheirDefaultsAndKeysOverrideThem) {
    content::DataErrors errors;
    auto plain = content::parseRoute(routeWithScenery(""), "t.json", errors);
    ASSERT_TRUE(plain) << errors.text();
    // Without a scenery section the country is Meadows. A seaSide of 0 means no sea, and the
    // ground colour is an optional that stays unset until a route gives one.
    EXPECT_EQ(plain->scenery.country, content::Country::Meadows);
    EXPECT_EQ(plain->scenery.seaSide, 0);
    EXPECT_FALSE(plain->scenery.ground);

    auto moor = content::parseRoute(routeWithScenery(R"({"country": "moor"})"), "t.json", errors);
    ASSERT_TRUE(moor) << errors.text();
    EXPECT_EQ(moor->scenery.country, content::Country::Moor);
    // Compared with the meadows' values and not with fixed numbers, so the defaults can be tuned
    // as long as their order holds.
    EXPECT_GT(moor->scenery.hills, plain->scenery.hills) << "moors are hillier than meadows";
    EXPECT_LT(moor->scenery.trees, plain->scenery.trees) << "and barer";

    // The zeros matter: a key written as 0 must be kept as 0 and not be taken for a missing key
    // that gets the country's default.
    auto coast = content::parseRoute(
        routeWithScenery(
            R"({"country": "coast", "sea": "right", "hills": 0, "trees": 3.5, "houses": 0,
                      "pines": 1, "ground": [255, 0, 51]})"),
        "t.json", errors);
    ASSERT_TRUE(coast) << errors.text();
    const content::SceneryDef& c = coast->scenery;
    // The side is stored as a sign, 1 for right and -1 for left.
    EXPECT_EQ(c.seaSide, 1);
    EXPECT_DOUBLE_EQ(c.hills, 0.0);
    EXPECT_DOUBLE_EQ(c.trees, 3.5);
    EXPECT_DOUBLE_EQ(c.houses, 0.0);
    EXPECT_DOUBLE_EQ(c.pines, 1.0);
    ASSERT_TRUE(c.ground);
    // Colours are written from 0 to 255 and stored from 0 to 1, so 255 becomes 1.0 and 51 becomes
    // 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(c.ground->r, 1.0f);
    EXPECT_FLOAT_EQ(c.ground->b, 0.2f);

    auto leftSea =
        content::parseRoute(routeWithScenery(R"({"country": "coast"})"), "t.json", errors);
    ASSERT_TRUE(leftSea) << errors.text();
    EXPECT_EQ(leftSea->scenery.seaSide, -1) << "a coast's sea lies left unless told otherwise";
}

TEST(RouteScenery, BadValuesAreFaultedAtTheirPlace) {
    struct Case {
        const char* scenery;
        const char* expected;
    };
    // The limits differ by key: 3.5 is too much for hills, which end at 3, yet valid for trees,
    // which end at 4. A ground colour fails both with two parts and with a part above 255. A sea
    // is refused for any country but a coast, even when its side is spelled correctly.
    const Case cases[] = {
        {R"("moor")", "/scenery: expected an object"},
        {R"({"country": "jungle"})", "/scenery/country: unknown country \"jungle\""},
        {R"({"country": 4})", "/scenery/country: expected"},
        {R"({"hills": 3.5})", "/scenery/hills: must lie from 0 to 3"},
        {R"({"trees": -1})", "/scenery/trees: must lie from 0 to 4"},
        {R"({"pines": 1.2})", "/scenery/pines: must lie from 0 to 1"},
        {R"({"houses": "many"})", "/scenery/houses: expected"},
        {R"({"ground": [10, 20]})", "/scenery/ground: expected [red, green, blue]"},
        {R"({"ground": [10, 20, 300]})", "/scenery/ground: expected [red, green, blue]"},
        {R"({"country": "woods", "sea": "left"})", "/scenery/sea: only a coast has a sea"},
        {R"({"country": "coast", "sea": "north"})", "/scenery/sea: expected \"left\" or \"right\""},
        {R"({"tress": 2})", "/scenery/tress: unknown key"},
    };
    for (const Case& c : cases) {
        content::DataErrors errors;
        EXPECT_FALSE(content::parseRoute(routeWithScenery(c.scenery), "routes/Bad.json", errors))
            << c.scenery;
        // The file name is joined to the expected text, so both must stand in the same message,
        // with the path straight after the name.
        EXPECT_NE(errors.text().find(std::string("routes/Bad.json: ") + c.expected),
                  std::string::npos)
            << "expected \"" << c.expected << "\" in:\n"
            << errors.text();
    }
}

} // namespace
