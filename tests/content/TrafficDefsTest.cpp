// The traffic sections of a route file: what a good one reads as, and the place of each fault.
#include <gtest/gtest.h>

#include <vector>

#include "content/RouteFile.h"

namespace {

// Parses the traffic sections of a route, meaning trains, road cars, people and things standing by
// the line, and checks what good ones read as and where faults are placed. This helper adds the
// sections to a valid 1000 m line without junctions, so a case about spurs has to bring its own.
// One test reads all sections at once, then a spur and a plain route; the other runs written and
// generated bad sections through the same parser.
std::string routeWithTraffic(const std::string& sections) {
    return R"({"level": 1, "track": [{"straight": 1000}],
               "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 800}])" +
           (sections.empty() ? "" : ", " + sections) + "}";
}

TEST(TrafficDefs, ReadsEverySectionWithItsDefaults) {
    content::DataErrors errors;
    auto r = content::parseRoute(routeWithTraffic(R"(
      "aiTrains": [{"track": {"side": -6, "from": 100, "to": 900}, "start": 80, "activator": 150,
                    "crossAt": 300, "destroyAt": 700, "secondTrain": 1, "extraTracks": ["Line1", "Spur1"]},
                   {"track": {"crossAt": 500, "angle": 70}, "start": 200, "direction": -1, "moving": true, "hidden": false}],
      "dummyTrains": [{"place": [400, 60], "towards": "-x", "activator": 200, "loop": false}],
      "roadCars": [{"path": [[300, 20], [320, -20]], "loop": "pingpong"}, {"from": [500, 30], "driveTo": [520, 30]}],
      "carTriggers": [{"at": 280, "cars": [0, 1]}],
      "people": [{"pacing": [[100, -8], [140, -8]], "special": 4}, {"standing": [90, -9], "anim": 2},
                 {"walkTo": [[200, 10], [210, 30]]}, {"bystanders": [660, -10]}],
      "barricades": [{"at": 700}],
      "groundObjects": [{"place": [500, 40], "size": [10, 3, 10]}])"),
                                 "routes/T.json", errors);
    ASSERT_TRUE(r) << errors.text();
    const content::TrafficDef& t = r->traffic;
    ASSERT_EQ(t.aiTrains.size(), 2u);
    // The keys inside `track` decide its kind: `side` with `from` and `to` gives a track beside
    // the line, `crossAt` one that crosses it.
    EXPECT_EQ(t.aiTrains[0].track.kind, content::AiTrackDef::Kind::Beside);
    // A train is hidden unless the route says otherwise, and a hidden train must have an
    // activator. This one has its activator at 150.
    EXPECT_TRUE(t.aiTrains[0].hidden);
    EXPECT_EQ(t.aiTrains[0].coaches, 2);
    // Counts from 0 within `aiTrains`, so the first train names the second one here.
    EXPECT_EQ(t.aiTrains[0].secondTrain, 1);
    EXPECT_EQ(t.aiTrains[0].extraTracks, (std::vector<std::string>{"Line1", "Spur1"}));
    EXPECT_EQ(t.aiTrains[1].track.kind, content::AiTrackDef::Kind::Crossing);
    // No length is written for the crossing track, so 300 is the default.
    EXPECT_DOUBLE_EQ(t.aiTrains[1].track.length, 300.0);
    // This train can do without an activator because it is marked as not hidden and already
    // moving.
    EXPECT_FALSE(t.aiTrains[1].activator);
    ASSERT_EQ(t.dummyTrains.size(), 1u);
    EXPECT_FALSE(t.dummyTrains[0].towardsPlusX);
    // The loop word is stored as a number, and `pingpong` reads as 2.
    EXPECT_EQ(t.roadCars[0].loop, 2);
    EXPECT_TRUE(t.roadCars[1].driveTo);
    // These are indices into `roadCars`, counted from 0, and both cars exist.
    EXPECT_EQ(t.carTriggers[0].cars, (std::vector<int>{0, 1}));
    ASSERT_EQ(t.people.size(), 4u);
    EXPECT_EQ(t.people[0].kind, content::PersonDef::Kind::Pacing);
    // The entry has `special` and no `anim`, and its value ends up in the same field.
    EXPECT_EQ(t.people[0].anim, 4);
    EXPECT_EQ(t.people[3].kind, content::PersonDef::Kind::Bystanders);
    // Without `side` the barricade stands on the line itself.
    EXPECT_DOUBLE_EQ(t.barricades[0].place.side, 0.0);
    EXPECT_EQ(t.groundObjects[0].size, glm::vec3(10, 3, 10));

    // On a spur, `at` counts metres from the junction along the spur.
    auto spur =
        content::parseRoute(routeWithTraffic(R"("junctions": [{"at": 400, "spurLength": 120}],
                                               "barricades": [{"spur": 1, "at": 110, "side": 1.5}])"),
                            "routes/T.json", errors);
    ASSERT_TRUE(spur) << errors.text();
    // Spurs are numbered from 1 by their junction, which leaves 0 to mean the main line. The place
    // at 110 fits because this spur is 120 m long.
    EXPECT_EQ(spur->traffic.barricades[0].spur, 1);
    EXPECT_DOUBLE_EQ(spur->traffic.barricades[0].place.at, 110.0);
    EXPECT_DOUBLE_EQ(spur->traffic.barricades[0].place.side, 1.5);
    // `t` still refers to the first route parsed, not to the one with the spur.
    EXPECT_EQ(t.barricades[0].spur, 0) << "without a spur a barricade stands on the main line";

    auto plain = content::parseRoute(routeWithTraffic(""), "routes/T.json", errors);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->traffic.aiTrains.empty()) << "every section is optional";
}

TEST(TrafficDefs, FaultsNameTheEntryAndTheKey) {
    // Both members are plain pointers, so a case doesn't own its text; the strings built below
    // must outlive it.
    struct Case {
        const char* sections;
        const char* fault;
    };
    // Some cases turn on arithmetic. A 56 m train starting at 30 would reach back to 30 - 56 =
    // -26, before its track begins at 0. A barricade at 130 is past the end of a 100 m spur,
    // though it would fit on the main line. In the two-place path, `/path/1` names the second
    // place, as only that one lies beyond 1000 m.
    const Case cases[] = {
        {R"("aiTrains": [{"start": 10, "moving": true}])", "/aiTrains/0/track: missing"},
        {R"("aiTrains": [{"track": {"side": 2, "from": 0, "to": 500}, "start": 10, "moving": true}])",
         "/aiTrains/0/track/side"},
        {R"("aiTrains": [{"track": "main", "start": 1200, "moving": true}])",
         "/aiTrains/0/start: lies off the train's track"},
        {R"("aiTrains": [{"track": {"side": 6, "from": 0, "to": 500}, "start": 30, "moving": true}])",
         "/aiTrains/0/start: leaves no room on the track behind the train (it is 56 m long)"},
        {R"("aiTrains": [{"track": "main", "start": 100}])",
         "/aiTrains/0/hidden: a hidden train needs an activator to show it"},
        {R"("aiTrains": [{"track": "main", "start": 100, "activator": 50, "secondTrain": 0}])",
         "/aiTrains/0/secondTrain"},
        {R"("aiTrains": [{"track": "main", "start": 100, "activator": 50, "extraTracks": ["Line1"]}])",
         "/aiTrains/0/extraTracks"},
        {R"("aiTrains": [{"track": {"crossAt": 500, "angle": 5}, "start": 10, "moving": true}])",
         "/aiTrains/0/track/angle"},
        {R"("dummyTrains": [{"place": [400, 60]}])", "/dummyTrains/0/activator: missing"},
        {R"("roadCars": [{"path": [[300, 20]]}])",
         "/roadCars/0/path: a path has at least two places"},
        {R"("roadCars": [{"path": [[300, 20], [2000, 0]]}])",
         "/roadCars/0/path/1: lies off the line"},
        {R"("roadCars": [{"path": [[1, 2], [3, 4]], "loop": "forever"}])", "/roadCars/0/loop"},
        {R"("carTriggers": [{"at": 100, "cars": [0]}])",
         "/carTriggers/0/cars/0: must name a road car"},
        {R"("people": [{"dancing": [1, 2]}])", "/people/0: expected"},
        {R"("people": [{"standing": [1]}])", "/people/0/standing: expected [metres along the line"},
        {R"("barricades": [{"at": -5}])", "/barricades/0/at: lies off the line"},
        {R"("barricades": [{"spur": 1, "at": 40}])",
         "/barricades/0/spur: the route has 0 junction(s), so no spur 1"},
        {R"("junctions": [{"at": 400}], "barricades": [{"spur": 0, "at": 40}])",
         "/barricades/0/spur: junctions count from 1"},
        {R"("junctions": [{"at": 400, "spurLength": 100}], "barricades": [{"spur": 1, "at": 130}])",
         "/barricades/0/at: lies off the spur (it is 100 m long)"},
        {R"("groundObjects": [{"place": [10, 10], "size": [0, 1, 1]}])", "/groundObjects/0/size"},
        // Numbers past what a level holds, each with its limit.
        {R"("people": [{"standing": [100, 1e300]}])",
         "/people/0/standing: a place's distance from the line is 0 to 10000 m"},
        {R"("aiTrains": [{"track": {"side": 1e9, "from": 0, "to": 500}, "start": 100, "moving": true}])",
         "/aiTrains/0/track/side: a neighbouring track's distance to a side is 4.5 to 500 m"},
        {R"("aiTrains": [{"track": {"crossAt": 500, "length": 1e12}, "start": 10, "moving": true}])",
         "/aiTrains/0/track/length: a crossing track's length is 100 to 50000 m"},
        {R"("aiTrains": [{"track": "main", "start": 100, "moving": true, "hidden": false, "torque": -5}])",
         "/aiTrains/0/torque: a torque is 0 to 1000"},
        {R"("dummyTrains": [{"place": [400, 60], "activator": 200, "speed": 1e6}])",
         "/dummyTrains/0/speed: a speed is above 0 and at most 100 m/s"},
        {R"("dummyTrains": [{"place": [400, 60], "activator": 200, "run": 1e308}])",
         "/dummyTrains/0/run: a run is 30 to 50000 m"},
        {R"("roadCars": [{"path": [[1, 2], [3, 4]], "time": 1e-320}])",
         "/roadCars/0/time: a path's time is 0.1 to 3600 s"},
        {R"("roadCars": [{"path": [[1, 2], [3, 4]], "delay": 1e9}])",
         "/roadCars/0/delay: a delay is 0 to 3600 s"},
        {R"("roadCars": [{"from": [1, 2], "driveTo": [300, 4], "speed": 500}])",
         "/roadCars/0/speed: a speed is above 0 and at most 60 m/s"},
        {R"("people": [{"walkTo": [[1, 2], [3, 4]], "speed": 0}])",
         "/people/0/speed: a speed is above 0 and at most 10 m/s"},
        {R"("barricades": [{"at": 50, "side": -1e300}])",
         "/barricades/0/side: a place's distance from the line is 0 to 10000 m"},
        {R"("groundObjects": [{"place": [10, 10], "size": [1, 1e9, 1]}])",
         "/groundObjects/0/size: expected [width, height, length], each above 0 and at most 1000 "
         "m"},
    };
    // Sections longer than a level holds, built here as they are too long to write out.
    auto repeated = [](const std::string& item, int times) {
        std::string list;
        // The comma goes before every item but the first, so `repeated("0", 3)` gives `0, 0, 0`, a
        // valid JSON list body.
        for (int i = 0; i < times; ++i)
            list += (i ? ", " : "") + item;
        return list;
    };
    // Each list is one item over its limit: 257 people for 256, 65 places for 64 and, below, 257
    // cars for 256. The repeated item is valid by itself, so the length is the only thing wrong.
    const std::string people = R"("people": [)" + repeated(R"({"standing": [100, 5]})", 257) + "]";
    const std::string path = R"("roadCars": [{"path": [)" + repeated("[100, 5]", 65) + "]}]";
    // The one road car is there so that each 0 in the trigger names a real car; without it, the
    // indices would be faults too.
    const std::string cars =
        R"("roadCars": [{"path": [[1, 2], [3, 4]]}], "carTriggers": [{"at": 100, "cars": [)" +
        repeated("0", 257) + "]}]";
    // These cases point into the three strings above, which therefore have to stay alive and
    // unchanged until the loop below has finished.
    const Case built[] = {
        {people.c_str(), "/people: a route holds at most 256 people"},
        {path.c_str(), "/roadCars/0/path: a path has at most 64 places"},
        {cars.c_str(), "/carTriggers/0/cars: a trigger starts at most 256 cars"},
    };
    // Copies the pointers, not the texts, so that written and built cases go through one loop.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(built), std::end(built));
    for (const Case& c : all) {
        // Starts empty for each case, so a match can only come from the section being tried.
        content::DataErrors errors;
        EXPECT_FALSE(content::parseRoute(routeWithTraffic(c.sections), "routes/T.json", errors))
            << c.sections;
        // With the file name in front, the fault's place has to match from its beginning. A case
        // that gives only a place accepts any message there, and one such as
        // `/aiTrains/0/track/side` followed by words fixes the limits as well.
        EXPECT_NE(errors.text().find(std::string("routes/T.json: ") + c.fault), std::string::npos)
            << c.sections << "\n"
            << errors.text();
    }
}

} // namespace
