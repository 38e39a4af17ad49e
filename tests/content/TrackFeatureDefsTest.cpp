// The track-feature sections of a route file: defaults, and faults that name their place.
#include <gtest/gtest.h>

#include "content/RouteFile.h"

namespace {

// Parses routes with track-feature sections and checks the values read, the defaults filled in and
// the text of the faults. This helper sets the given keys beside the level, track and stations of
// a valid 2000 m line, and adds the comma only when there are keys, so an empty string gives a
// plain route. One test reads a full set of sections and then a bare route; the other runs a table
// of bad ones.
std::string routeWithFeatures(const std::string& features) {
    return R"({"level": 1, "track": [{"straight": 2000}],
               "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 1800}])" +
           (features.empty() ? "" : ", " + features) + "}";
}

} // namespace

TEST(TrackFeatureDefs, ReadsEverySectionWithItsDefaults) {
    content::DataErrors errors;
    auto r = content::parseRoute(
        routeWithFeatures(
            R"("speedLimits": [{"at": 200, "limit": 60}], "checkpoints": [{"at": 300}],
        "signals": [{"at": 500}, {"name": "North", "at": 700, "red": true, "side": "left"}],
        "crossings": [{"at": 900}], "junctions": [{"at": 1200, "way": "right"}], "savePoints": [{"at": 400}],
        "turnLever": true)"),
        "routes/T.json", errors);
    ASSERT_TRUE(r) << errors.text();
    const content::TrackFeatureDefs& f = r->features;
    ASSERT_EQ(f.speedLimits.size(), 1u);
    EXPECT_EQ(f.speedLimits[0].limit, 60);
    ASSERT_EQ(f.signals.size(), 2u);
    // A signal without a name is numbered from 1 by its place in the list.
    EXPECT_EQ(f.signals[0].name, "Signal1");
    EXPECT_FALSE(f.signals[0].red);
    EXPECT_FALSE(f.signals[0].leftSide);
    EXPECT_TRUE(f.signals[1].red);
    EXPECT_TRUE(f.signals[1].leftSide);
    ASSERT_EQ(f.crossings.size(), 1u);
    // The entry gives only `at`, so 120 is the default horn zone.
    EXPECT_DOUBLE_EQ(f.crossings[0].hornZone, 120.0);
    ASSERT_EQ(f.junctions.size(), 1u);
    // `way` and the default setting are separate: a junction that leads right still starts set to
    // the left when `defaultLeft` isn't written.
    EXPECT_FALSE(f.junctions[0].wayLeft);
    EXPECT_TRUE(f.junctions[0].defaultLeft);
    EXPECT_EQ(f.savePoints.size(), 1u);
    EXPECT_TRUE(f.turnLever);

    auto bare = content::parseRoute(routeWithFeatures(""), "routes/T.json", errors);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->features.empty());
    EXPECT_FALSE(bare->features.turnLever);
}

TEST(TrackFeatureDefs, FaultsNameTheirPlace) {
    struct Case {
        std::string features;
        std::string expected;
    };
    // The numbers sit just past a rule: a crossing at 50 with a 120 m horn zone would begin at
    // -70, a junction at 1990 is beyond 2000 - 20 = 1980, and junctions at 800 and 1000 are only
    // 200 m apart. The `savePoints` case carries a second fault in `turnLever`, yet the first must
    // still be reported.
    const Case cases[] = {
        {R"("speedLimits": [{"at": 200}])", "/speedLimits/0/limit: missing"},
        {R"("speedLimits": [{"at": 200, "limit": 2}])",
         "/speedLimits/0/limit: a limit is 5 to 400"},
        {R"("checkpoints": [{"at": 2500}])", "/checkpoints/0/at: lies off the line"},
        {R"("signals": [{"name": "S", "at": 300}, {"name": "S", "at": 400}])",
         "/signals/1/name: another signal"},
        {R"("signals": [{"at": 300, "side": "up"}])",
         "/signals/0/side: expected \"left\" or \"right\""},
        {R"("crossings": [{"at": 50, "hornZone": 120}])",
         "/crossings/0/hornZone: the horn zone starts before the line"},
        {R"("junctions": [{"at": 30}])",
         "/junctions/0/at: lies in the first 60 m of the line, which are kept free"},
        {R"("junctions": [{"at": 1990}])",
         "/junctions/0/at: lies in the last 20 m of the line (2000 m long), which are kept free: "
         "it must be at most 1980 m"},
        {R"("junctions": [{"at": 800}, {"at": 1000}])", "/junctions/1/at: must lie at least 300 m"},
        {R"("junctions": [{"at": 800, "spurLength": 5}])",
         "/junctions/0/spurLength: a spur is at least 30 m"},
        {R"("savePoints": {"at": 3}, "turnLever": 1)", "/savePoints: expected an array"},
        {R"("turnLever": 1)", "/turnLever: expected true or false"},
    };
    for (const Case& c : cases) {
        content::DataErrors errors;
        EXPECT_FALSE(content::parseRoute(routeWithFeatures(c.features), "routes/Bad.json", errors));
        // Searching for a part of the text lets a case give just the start of a message, and lets
        // other faults stand beside it.
        EXPECT_NE(errors.text().find(c.expected), std::string::npos)
            << "expected \"" << c.expected << "\" in:\n"
            << errors.text();
    }
}
