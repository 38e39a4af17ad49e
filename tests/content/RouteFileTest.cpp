/*
 * Feeds small JSON texts to the route and level table parsers and checks both what they accept and
 * the wording of what they refuse. A parser returns an empty result on failure and leaves its
 * messages in the DataErrors passed in, each naming a place in the JSON. One route is also built
 * into a RoutePath, whose length, headings and positions are compared with values worked out by
 * hand. The route texts share two sources at the top, so changing their lengths shifts the numbers
 * expected further down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/RoutePath.h"

namespace {

// The line is 400 m straight, a 90 degree curve of radius 300 m and 400 m straight at 1 % grade.
// The expected lengths and positions in two tests are derived from these figures.
const char* kGoodRoute = R"({
  "level": 1,
  "origin": [0, 0, 0],
  "track": [{"straight": 400}, {"curve": 300, "angle": 90}, {"straight": 400, "grade": 1}],
  "stations": [
    {"name": "Ashford", "at": 60, "start": true},
    {"name": "Brook", "at": 700, "waiting": 2}
  ]
})";

// Wraps a station list in a route with one straight of 1000 m. Positions past 1000 are therefore
// off the line, and those past 980 fall in the free last 20 m.
std::string withStations(const std::string& stations) {
    return R"({"level": 1, "track": [{"straight": 1000}], "stations": )" + stations + "}";
}

} // namespace

TEST(RouteFile, ReadsAGoodRouteWithDefaults) {
    content::DataErrors errors;
    auto r = content::parseRoute(kGoodRoute, "routes/Test.json", errors);
    ASSERT_TRUE(r) << errors.text();
    // Two stations make one stop, because the start station is not counted.
    EXPECT_EQ(r->stopCount(), 1);
    // The curve adds a quarter of a circle, 300 * pi / 2 or about 471.24 m, to the 800 m of
    // straights, which gives about 1271.24 m.
    EXPECT_NEAR(r->trackLength(), 800 + 300 * 3.14159265 / 2, 1e-3);
    // The first station gives no waiting count and gets the default of 3, while the second keeps
    // its own 2.
    EXPECT_EQ(r->stations[0].waiting, 3);
    EXPECT_EQ(r->stations[1].waiting, 2);
    EXPECT_DOUBLE_EQ(r->trainStart, 60.0) << "the train starts at the start station";
}

// Four stations give two stops here: A is the start and B is marked wrong. B still has to be a
// valid station entry for the route to parse.
TEST(RouteFile, AWrongStationIsNoStop) {
    content::DataErrors errors;
    auto r = content::parseRoute(withStations(R"([{"name": "A", "at": 60, "start": true},
                                                   {"name": "B", "at": 300, "wrong": true},
                                                   {"name": "C", "at": 600}, {"name": "D", "at": 900}])"),
                                 "routes/Test.json", errors);
    ASSERT_TRUE(r) << errors.text();
    EXPECT_EQ(r->stopCount(), 2) << "the train runs through B: the level counts C and D";
}

TEST(RouteFile, FaultsNameTheFileAndThePlace) {
    struct Case {
        std::string json;
        std::string expected;
    };
    // Some expectations carry the file name and others start at the JSON path. The newline right
    // after "unknown key" in the weather case proves that no suggestion follows when no known key
    // is close. A number such as 1e400 does not fit a double and already fails as JSON, whereas
    // 1e308 does fit and must be caught by the radius limit.
    const Case cases[] = {
        {"{ not json", "routes/Bad.json: not valid JSON"},
        {R"({"level": 1, "track": [{"straight": 500}], "stations": [], "speedLimts": []})",
         "routes/Bad.json: /speedLimts: unknown key; did you mean speedLimits?"},
        {R"({"level": 1, "track": [{"straight": 500, "grad": 1}], "stations": []})",
         "/track/0/grad: unknown key; did you mean grade?"},
        {R"({"level": 1, "track": [{"straight": 500}], "stations": [], "aiTrains": [{"track": {"sied": 7}}]})",
         "/aiTrains/0/track/sied: unknown key; did you mean side?"},
        {R"({"level": 1, "track": [{"straight": 500}], "stations": [], "weather": "rain"})",
         "/weather: unknown key\n"},
        {R"({"level": 1, "level": 2, "track": [{"straight": 500}], "stations": []})",
         "routes/Bad.json: /level: this key is written twice"},
        {R"({"level": 1, "track": [{"straight": 500}, {"curve": 300, "angle": 10, "angle": 20}], "stations": []})",
         "/track/1/angle: this key is written twice"},
        {R"({"level": 1, "heading": 1e400, "track": [{"straight": 500}], "stations": []})",
         "routes/Bad.json: not valid JSON"},
        {R"({"level": 1, "track": [{"straight": 1e9}], "stations": []})",
         "/track/0: a segment must be at most 50000 m long"},
        {R"({"level": 1, "track": [{"curve": 1e308, "angle": 30}], "stations": []})",
         "/track/0/curve: a curve radius must be at most 50000 m"},
        {R"({"level": 1, "origin": [1e300, 0, 0], "track": [{"straight": 500}], "stations": []})",
         "/origin: expected [x, y, z] with each within 100000 m"},
        {R"({"level": 1, "origin": ["a", 0, 0], "track": [{"straight": 500}], "stations": []})",
         "/origin: expected [x, y, z]"},
        {withStations(R"([{"name": "A", "at": 10}])"),
         "/stations: the first station must be the start station"},
        {withStations(R"([{"name": "A", "at": 10, "start": true}])"),
         "/stations: a route needs at least one stop"},
        {withStations(R"([{"name": "A", "at": 10, "start": true}, {"name": "B", "at": 5000}])"),
         "/stations/1/at: lies off the line"},
        {withStations(R"([{"name": "A", "at": 10, "start": true}, {"name": "B", "at": 990}])"),
         "/stations/1/at: lies in the last 20 m of the line (1000 m long), which are kept free: it "
         "must be at most 980 m"},
        {withStations(R"([{"name": "A", "at": 10, "start": true}, {"name": "B", "at": 100}])"),
         "/stations/1/at: must lie at least 200 m"},
        {withStations(R"([{"name": "A", "at": 10, "start": true}, {"at": 500}])"),
         "/stations/1/name: missing"},
        {withStations(R"([{"name": "A", "at": 10, "start": true}, {"name": "A", "at": 500}])"),
         "/stations/1/name: \"A\" is the name of station 0 too"},
        {R"({"level": 1, "track": [{"curve": 10, "angle": 30}], "stations": []})",
         "/track/0/curve: a curve radius must be at least 50 m"},
        {R"({"level": 1, "track": [{"bend": 10}], "stations": []})", "/track/0: expected"},
        {R"({"level": "one", "track": [{"straight": 500}], "stations": []})",
         "/level: expected a whole number"},
    };
    for (const Case& c : cases) {
        // Collected anew for each case, so a message left by an earlier one cannot satisfy the
        // search.
        content::DataErrors errors;
        EXPECT_FALSE(content::parseRoute(c.json, "routes/Bad.json", errors));
        // Looks for a part of the text, so a case may raise further faults besides the one it is
        // about.
        EXPECT_NE(errors.text().find(c.expected), std::string::npos)
            << "expected \"" << c.expected << "\" in:\n"
            << errors.text();
    }
}

TEST(RoutePath, CurvesTurnTheLineAndKeepTheirLength) {
    content::DataErrors errors;
    auto r = content::parseRoute(kGoodRoute, "t.json", errors);
    ASSERT_TRUE(r);
    // Uses the parsed origin, heading and track, so this covers the step from file to geometry as
    // well as the geometry itself.
    auto path = content::RoutePath::build(r->origin, r->heading, r->track);
    EXPECT_NEAR(path.length(), r->trackLength(), 1e-6);
    // A right-hand quarter circle of radius 300 after 400 m north: the line ends heading east.
    EXPECT_NEAR(path.headingAt(path.length() - 1), 90.0, 0.5);
    // The line runs north along z to 400, then turns right around a centre 300 m to the east. A
    // quarter turn ends 300 m further on both axes, at x 300 and z 700.
    const glm::vec3 endOfCurve = path.positionAt(400 + 300 * 3.14159265 / 2);
    EXPECT_NEAR(endOfCurve.x, 300.0f, 0.5f);
    EXPECT_NEAR(endOfCurve.z, 700.0f, 0.5f);
    EXPECT_NEAR(path.positionAt(path.length()).y, 4.0f, 1e-3f) << "1 % over 400 m rises 4 m";
    // Ten metres in, the line still heads north, so its right side points along positive x.
    EXPECT_NEAR(path.rightAt(10).x, 1.0f, 1e-5f);
}

TEST(LevelTable, ChecksEveryEntry) {
    content::DataErrors errors;
    auto good = content::parseLevelTable(
        R"({"levels": [{"level": 1, "TotalTime": 240, "TotalStops": 2, "maxXP": 300, "Money": 250,
                        "startStation": "A", "endStation": "B"}]})",
        "levels.json", errors);
    ASSERT_TRUE(good) << errors.text();
    // find takes the level number and not an index: 1 gives the first entry, while 0 and 2 give
    // null because the table has no such level.
    EXPECT_EQ(good->find(1)->TotalTime, 240);
    EXPECT_EQ(good->find(2), nullptr);
    EXPECT_EQ(good->find(0), nullptr);

    // This single entry has four faults at once. The number 2 is wrong because the first entry
    // must be level 1.
    auto bad = content::parseLevelTable(
        R"({"levels": [{"level": 2, "TotalTime": 0, "TotalStops": 2, "maxXP": 300, "Money": 250,
                        "startStation": "A", "TotalStop": 2}]})",
        "levels.json", errors);
    EXPECT_FALSE(bad);
    // All four messages must be present, which fails if the parser stops at the first fault it
    // meets.
    for (const char* expected :
         {"/levels/0/level: expected level 1", "/levels/0/TotalTime: must be above 0",
          "/levels/0/endStation: missing",
          "/levels/0/TotalStop: unknown key; did you mean TotalStops?"})
        EXPECT_NE(errors.text().find(expected), std::string::npos) << expected << "\n"
                                                                   << errors.text();
}
