/*
 * Checks the in-drive helps from both ends: how a route's "helps" list is parsed, and which helps
 * the shipped tutorial ends up with. The first test works on small JSON texts and reads the parsed
 * route or the error text. The second loads the real Level0 data, builds its scene in an engine
 * and searches it for the components made from that data, so it depends on the shipped files.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/LevelBuilder.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/scene/Engine.h"
#include "game/level/BreakHelpTrigger.h"
#include "game/level/HelpEnabler.h"

namespace {

// The line is 1000 m long with valid stations, so a refused route can be put down to the helps
// alone. The argument goes in as raw JSON and need not be an array.
std::string withHelps(const std::string& helps) {
    return R"({"level": 0, "track": [{"straight": 1000}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 700}], "helps": )" +
           helps + "}";
}

} // namespace

TEST(RouteHelps, ReadsTheHelpsInOrderAndNamesBadOnes) {
    content::DataErrors errors;
    auto r = content::parseRoute(
        withHelps(R"([{"at": 100, "help": "combo1"}, {"at": 500, "help": "brakeMark"}])"),
        "routes/T.json", errors);
    ASSERT_TRUE(r) << errors.text();
    ASSERT_EQ(r->helps.size(), 2u);
    EXPECT_EQ(r->helps[0].help, "combo1");
    EXPECT_DOUBLE_EQ(r->helps[1].at, 500.0);

    struct Case {
        const char* helps;
        const char* fault;
    };
    // In the second case the fault looked for is in entry 1, although entry 0 gives no help name.
    // The checks must therefore reach the later entries.
    for (const Case& k :
         {Case{R"([{"at": 100, "help": "Horn"}])", "/helps/0/help: unknown help \"Horn\""},
          Case{R"([{"at": 100}, {"at": 2000, "help": "Swipe"}])", "/helps/1/at: lies off the line"},
          Case{R"({"at": 1})", "/helps: expected an array"}}) {
        content::DataErrors bad;
        EXPECT_FALSE(content::parseRoute(withHelps(k.helps), "routes/T.json", bad)) << k.helps;
        EXPECT_NE(bad.text().find(k.fault), std::string::npos) << bad.text();
    }
}

TEST(RouteHelps, TheTutorialCarriesTheHelpsANewPlayerNeeds) {
    content::DataErrors errors;
    auto route = content::loadShippedRoute("Level0", errors);
    auto trains = content::loadShippedTrainTable(errors);
    // Both loaders write to the same error list, so its text explains whichever of them failed.
    ASSERT_TRUE(route && trains) << errors.text();
    tl::Engine engine;
    // The builder holds references to route and trains, which must stay alive until the scene has
    // been loaded. No level table entry is passed, hence the nullptr.
    engine.scenes().addScene(
        "Level0", [&](tl::Scene& s) { content::buildLevelScene(s, *route, nullptr, *trains); });
    engine.scenes().loadSceneNow("Level0");
    std::vector<game::HelpType> types;
    for (game::HelpEnabler* e : engine.findObjectsOfType<game::HelpEnabler>())
        types.push_back(e->Type);
    // Asks only that these types occur somewhere. Further helps, repeats and another order do not
    // fail the test.
    for (game::HelpType needed :
         {game::HelpType::combo1, game::HelpType::Swipe, game::HelpType::Camera,
          game::HelpType::HornXP, game::HelpType::Brake})
        EXPECT_NE(std::find(types.begin(), types.end(), needed), types.end())
            << game::nameOf(needed);
    EXPECT_FALSE(engine.findObjectsOfType<game::BreakHelpTrigger>().empty());
}
