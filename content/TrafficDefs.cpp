/*
 * Reads the traffic sections of a route's JSON into a TrafficDef and checks each value against the
 * line, the entry's own track or a fixed limit. readTraffic runs one Reader over the sections; its
 * methods share the JsonFields that takes the faults and the main line's length. After a fault the
 * reading goes on with a default or the value as read, so a single pass can report several faults.
 * References by index are checked once the list they point into has been read. checkBarricadeSpurs
 * is a second step, because it needs the finished TrafficDef together with the junctions of the
 * track features.
 */
#include "content/TrafficDefs.h"

#include <algorithm>
#include <cmath>

#include "content/JsonFields.h"
#include "content/TrackFeatureDefs.h"

// Index of this file:
// [SECTION] The section reader
// [SECTION] Reading a route's traffic

namespace content {

namespace {

// Metres. aiTrainLength adds these up, with one gap for each coach.
constexpr double kAiLocoLength = 17.0;
constexpr double kAiCoachLength = 18.0;
constexpr double kAiGap = 1.2;

// What a level can hold. Each limit is named in the fault that enforces it.
constexpr std::size_t kMaxEntries = 256;    // per section
constexpr std::size_t kMaxPathPlaces = 64;  // places on one road car's path
constexpr double kMaxSideMetres = 10000.0;  // any place to the right or left of the line
constexpr double kMaxBesideMetres = 500.0;  // a neighbouring track from the line
constexpr double kMaxTrackMetres = 50000.0; // a crossing track, a dummy train's run
constexpr double kMaxSizeMetres = 1000.0;   // each side of a ground object
constexpr double kMaxSeconds = 3600.0;      // a road car's path time and delay
constexpr double kMinPathSeconds = 0.1;
constexpr int kMaxTorque = 1000;
constexpr double kMaxTrainSpeed = 100.0; // m/s
constexpr double kMaxCarSpeed = 60.0;    // m/s
constexpr double kMaxWalkSpeed = 10.0;   // m/s

// [SECTION] The section reader

std::string number(double value) {
    // std::to_string writes six decimals, so 4.5 arrives as "4.500000" and leaves as "4.5". For
    // 1000 the zeros go first, giving "1000.", and then the bare point. The point also stops the
    // erase from eating the zeros of the whole number.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

using nlohmann::json;

// Holds a reference to the caller's JsonFields, which must outlive it. The section methods append
// to the TrafficDef they are given, while the small helpers above them read or check a single
// value and report under its JSON path.
class Reader {
  public:
    Reader(JsonFields& f, double lineLength) : m_f(f), m_length(lineLength) {}

    // A main-line distance that must lie on the line.
    double onLine(const json& obj, const std::string& place, const char* key) {
        const double d = m_f.number(obj, place, key);
        checkOnLine(d, JsonFields::at(place, key));
        return d;
    }
    // Both ends count as on the line. The message cuts the length to whole metres, so on a line of
    // 1234.7 m a place at 1234.5 passes though the text would say 1234.
    void checkOnLine(double d, const std::string& place) {
        if (d < 0.0 || d > m_length)
            m_f.fault(place, "lies off the line (the line is " +
                                 std::to_string(static_cast<int>(m_length)) + " m long)");
    }
    // An absent key gives nullopt rather than 0, because 0 is a real distance and callers must
    // tell the two apart.
    std::optional<double> optionalNumber(const json& obj, const std::string& place,
                                         const char* key) {
        if (!obj.is_object() || !obj.contains(key)) return std::nullopt;
        return m_f.number(obj, place, key);
    }

    // [at, side]
    LinePlace place(const json& v, const std::string& at) {
        // The shape is tested before the elements are touched: v[0] and v[1] need an array of two,
        // and get<double> throws on anything that is not a number.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            m_f.fault(at, "expected [metres along the line, metres to its right]");
            return {};
        }
        LinePlace p{v[0].get<double>(), v[1].get<double>()};
        // Both checks report under the same path, and the place is returned as read even when one
        // of them faults. Only a malformed value gives the default place.
        checkOnLine(p.at, at);
        sideWithin(p, at);
        return p;
    }
    LinePlace placeField(const json& obj, const std::string& at, const char* key) {
        // obj is const, and operator[] on a const json must not be asked for a key it lacks, so
        // this test has to come before obj[key].
        if (!obj.is_object() || !obj.contains(key)) {
            m_f.fault(JsonFields::at(at, key), "missing");
            return {};
        }
        return place(obj[key], JsonFields::at(at, key));
    }
    // A section's entries; a fault past the most a level holds, and only those are read.
    const json& list(const json& route, const char* key, const char* entries) {
        // Static because the function returns a reference: the empty list has to live on after the
        // call. Callers can loop over the result without asking whether the section was there.
        static const json empty = json::array();
        if (!route.is_object() || !route.contains(key)) return empty;
        const json& l = m_f.array(route, "", key);
        // 256 entries are accepted. With 257 there is one fault and the empty list comes back, so
        // none of that section is read.
        if (l.size() <= kMaxEntries) return l;
        m_f.fault(JsonFields::at("", key), std::string("a route holds at most ") +
                                               std::to_string(kMaxEntries) + " " + entries);
        return empty;
    }
    // A fault unless `low <= value <= high` (or `low < value` when `above`), naming the range.
    void within(double value, double low, double high, const std::string& place,
                const std::string& what, const char* unit, bool above = false) {
        // `above` opens the lower end only; the upper end is included either way. With 0 and 60 a
        // speed of 0 faults and 60 passes, and the text reads "a speed is above 0 and at most 60
        // m/s". An empty unit leaves out the space as well, as in "a torque is 0 to 1000". `unit`
        // must not be null, since it is dereferenced.
        if (above ? value > low && value <= high : value >= low && value <= high) return;
        m_f.fault(place, what + (above ? " is above " : " is ") + number(low) +
                             (above ? " and at most " : " to ") + number(high) +
                             (*unit ? std::string(" ") + unit : std::string()));
    }
    void sideWithin(const LinePlace& p, const std::string& place) {
        // The sign only tells right from left, so the absolute value is held to the limit and
        // -10000 passes just as 10000 does.
        within(std::abs(p.side), 0.0, kMaxSideMetres, place, "a place's distance from the line",
               "m");
    }

    // Tells the three kinds of track apart by the shape of the value. `obj` must already be known
    // to be an object, which aiTrains checks. On a fault `t` keeps its defaults, and the caller
    // goes on to measure the rest of the entry against them.
    void aiTrack(const json& obj, const std::string& at, AiTrackDef& t) {
        const std::string place = JsonFields::at(at, "track");
        if (!obj.contains("track")) {
            m_f.fault(place, "missing");
            return;
        }
        const json& j = obj["track"];
        if (j.is_string() && j.get<std::string>() == "main") {
            // The main line needs no more fields, as trackLength takes its length from the Reader.
            t.kind = AiTrackDef::Kind::Main;
        } else if (j.is_object() && j.contains("side")) {
            // "side" is looked for before "crossAt", so an object with both is read as a
            // neighbouring track.
            t.kind = AiTrackDef::Kind::Beside;
            t.side = m_f.number(j, place, "side");
            t.from = onLine(j, place, "from");
            t.to = onLine(j, place, "to");
            within(std::abs(t.side), 4.5, kMaxBesideMetres, JsonFields::at(place, "side"),
                   "a neighbouring track's distance to a side", "m");
            // Also catches a `to` that lies before `from`. From 100, a `to` of 150 passes and 149
            // faults.
            if (t.to < t.from + 50.0)
                m_f.fault(JsonFields::at(place, "to"), "a neighbouring track runs at least 50 m");
        } else if (j.is_object() && j.contains("crossAt")) {
            t.kind = AiTrackDef::Kind::Crossing;
            t.crossAt = onLine(j, place, "crossAt");
            t.angle = m_f.number(j, place, "angle", 90.0, true);
            t.length = m_f.number(j, place, "length", 300.0, true);
            // The angle is taken as written and not wrapped: -30 passes, but 200 faults although
            // it describes the same line as 20.
            if (std::abs(t.angle) < 20.0 || std::abs(t.angle) > 160.0)
                m_f.fault(JsonFields::at(place, "angle"),
                          "a crossing meets the line at 20 to 160 degrees");
            within(t.length, 100.0, kMaxTrackMetres, JsonFields::at(place, "length"),
                   "a crossing track's length", "m");
        } else {
            m_f.fault(place, "expected \"main\", {\"side\", \"from\", \"to\"} or {\"crossAt\", "
                             "\"angle\", \"length\"}");
        }
    }

    // Length in metres of the track the train runs on, which bounds its start, crossAt and
    // destroyAt. A neighbouring track from 100 to 400 gives 300, wherever it lies along the main
    // line.
    double trackLength(const AiTrackDef& t) const {
        switch (t.kind) {
        case AiTrackDef::Kind::Main:
            return m_length;
        case AiTrackDef::Kind::Beside:
            return t.to - t.from;
        case AiTrackDef::Kind::Crossing:
            return t.length;
        }
        return 0.0;
    }

    // Works in two passes: the first reads and checks each train by itself, the second checks the
    // references between trains once their number is known.
    void aiTrains(const json& route, TrafficDef& out) {
        const json& l = list(route, "aiTrains", "AI trains");
        for (std::size_t i = 0; i < l.size(); ++i) {
            const std::string at = JsonFields::at("/aiTrains", i);
            const json& j = l[i];
            if (!j.is_object()) {
                m_f.fault(at, "expected an object");
                continue;
            }
            AiTrainDef a;
            aiTrack(j, at, a.track);
            const double length = trackLength(a.track);
            // `start`, `crossAt` and `destroyAt` are measured along the train's own track, while
            // `activator` is a distance along the main line. Each is checked against the matching
            // length below.
            a.start = m_f.number(j, at, "start");
            a.direction = m_f.integer(j, at, "direction", 1, true);
            a.coaches = m_f.integer(j, at, "coaches", 2, true);
            a.torque = m_f.integer(j, at, "torque", 60, true);
            a.moving = m_f.flag(j, at, "moving", false);
            a.hidden = m_f.flag(j, at, "hidden", true);
            a.activator = optionalNumber(j, at, "activator");
            a.signal = m_f.text(j, at, "signal", "");
            a.crossAt = optionalNumber(j, at, "crossAt");
            a.destroyAt = optionalNumber(j, at, "destroyAt");
            // Only read here. It may name a train further down the list, so its range is checked
            // after the loop.
            if (j.contains("secondTrain")) a.secondTrain = m_f.integer(j, at, "secondTrain");
            if (j.contains("extraTracks")) {
                const json& e = m_f.array(j, at, "extraTracks");
                for (std::size_t k = 0; k < e.size(); ++k) {
                    if (e[k].is_string())
                        a.extraTracks.push_back(e[k].get<std::string>());
                    else
                        m_f.fault(JsonFields::at(JsonFields::at(at, "extraTracks"), k),
                                  "expected a track's name");
                }
                // The names come as a pair, so one alone is a fault. An empty list passes. Only
                // strings are counted: ["a", 5] faults for the 5 and again here.
                if (a.extraTracks.size() == 1)
                    m_f.fault(JsonFields::at(at, "extraTracks"),
                              "name the track to switch on and the one to switch off");
            }
            const double room = aiTrainLength(a.coaches);
            // The main line's lead-in gives a train facing along it room behind.
            const bool leadIn = a.track.kind == AiTrackDef::Kind::Main && a.direction == 1;
            // The start is the train's front and its coaches reach back against its direction.
            // With two coaches it needs 55.4 m, so on a 300 m neighbouring track a start of 50
            // faults for direction 1, and one above 244.6 faults for direction -1. The message
            // rounds up, to 56 m. A start off the track is left to the next check, so that it gets
            // one fault and not two.
            if (a.start >= 0.0 && a.start <= length && !leadIn &&
                (a.direction == 1 ? a.start < room : a.start > length - room))
                m_f.fault(JsonFields::at(at, "start"),
                          "leaves no room on the track behind the train (it is " +
                              std::to_string(static_cast<int>(std::ceil(room))) + " m long)");
            if (a.start < 0.0 || a.start > length)
                m_f.fault(JsonFields::at(at, "start"), "lies off the train's track");
            if (a.direction != 1 && a.direction != -1)
                m_f.fault(JsonFields::at(at, "direction"), "1 or -1");
            if (a.coaches < 0 || a.coaches > 8)
                m_f.fault(JsonFields::at(at, "coaches"), "0 to 8 coaches");
            within(a.torque, 0, kMaxTorque, JsonFields::at(at, "torque"), "a torque", "");
            if (a.activator) checkOnLine(*a.activator, JsonFields::at(at, "activator"));
            // Both values are held to the train's own track: on a 300 m crossing track a crossAt
            // of 350 faults, however long the main line is. A value not given is skipped.
            for (auto [value, key] :
                 {std::pair{a.crossAt, "crossAt"}, std::pair{a.destroyAt, "destroyAt"}})
                if (value && (*value < 0.0 || *value > length))
                    m_f.fault(JsonFields::at(at, key), "lies off the train's track");
            // "StartTrain" reaches no part of a hidden train: only an activator shows it again.
            if (!a.activator && a.hidden)
                m_f.fault(JsonFields::at(at, "hidden"),
                          "a hidden train needs an activator to show it");
            // An object with faulty fields is still added, so its faults do not shift the indices
            // by which secondTrain names the trains after it.
            out.aiTrains.push_back(std::move(a));
        }
        // With two trains, train 0 can name only 1: a negative index, one past the end and the
        // train's own index all fault.
        for (std::size_t i = 0; i < out.aiTrains.size(); ++i)
            if (const auto& s = out.aiTrains[i].secondTrain;
                s && (*s < 0 || *s >= static_cast<int>(out.aiTrains.size()) ||
                      *s == static_cast<int>(i)))
                m_f.fault(JsonFields::at(JsonFields::at("/aiTrains", i), "secondTrain"),
                          "must name another AI train by its index");
    }

    void dummyTrains(const json& route, TrafficDef& out) {
        const json& l = list(route, "dummyTrains", "dummy trains");
        for (std::size_t i = 0; i < l.size(); ++i) {
            const std::string at = JsonFields::at("/dummyTrains", i);
            const json& j = l[i];
            // There is no test for an object here. placeField copes with any value, and the other
            // fields go through JsonFields.
            DummyTrainDef d;
            d.place = placeField(j, at, "place");
            const std::string towards = m_f.text(j, at, "towards", "+x");
            if (towards != "+x" && towards != "-x")
                m_f.fault(JsonFields::at(at, "towards"), "\"+x\" or \"-x\"");
            // Text other than the two allowed faults above and then counts as "-x".
            d.towardsPlusX = towards == "+x";
            d.speed = m_f.number(j, at, "speed", 10.0, true);
            d.run = m_f.number(j, at, "run", 300.0, true);
            d.loop = m_f.flag(j, at, "loop", true);
            d.coaches = m_f.integer(j, at, "coaches", 2, true);
            // Required, unlike an AI train's activator, and it must lie on the main line.
            d.activator = onLine(j, at, "activator");
            within(d.speed, 0.0, kMaxTrainSpeed, JsonFields::at(at, "speed"), "a speed", "m/s",
                   true);
            within(d.run, 30.0, kMaxTrackMetres, JsonFields::at(at, "run"), "a run", "m");
            if (d.coaches < 0 || d.coaches > 8)
                m_f.fault(JsonFields::at(at, "coaches"), "0 to 8 coaches");
            out.dummyTrains.push_back(d);
        }
    }

    // Reads the cars first and the triggers second, because a trigger names its cars by index and
    // can be checked only against the finished list.
    void roadCars(const json& route, TrafficDef& out) {
        const json& l = list(route, "roadCars", "road cars");
        for (std::size_t i = 0; i < l.size(); ++i) {
            const std::string at = JsonFields::at("/roadCars", i);
            const json& j = l[i];
            RoadCarDef c;
            if (j.is_object() && j.contains("path")) {
                const json& p = m_f.array(j, at, "path");
                if (p.size() > kMaxPathPlaces)
                    m_f.fault(JsonFields::at(at, "path"),
                              "a path has at most " + std::to_string(kMaxPathPlaces) + " places");
                // Past the limit the path has its fault, and only the first 64 places are read. A
                // malformed place is still added as a default one, so it does not also cause the
                // "at least two places" fault.
                for (std::size_t k = 0; k < std::min(p.size(), kMaxPathPlaces); ++k)
                    c.path.push_back(place(p[k], JsonFields::at(JsonFields::at(at, "path"), k)));
                if (c.path.size() < 2)
                    m_f.fault(JsonFields::at(at, "path"), "a path has at least two places");
                c.time = m_f.number(j, at, "time", 10.0, true);
                c.delay = m_f.number(j, at, "delay", 0.0, true);
                const std::string loop = m_f.text(j, at, "loop", "none");
                // 0 runs the path without looping, 1 restarts it and 2 goes back and forth. An
                // unknown word gives 0 and the fault below.
                c.loop = loop == "restart" ? 1 : loop == "pingpong" ? 2 : 0;
                if (loop != "none" && loop != "restart" && loop != "pingpong")
                    m_f.fault(JsonFields::at(at, "loop"), "\"none\", \"restart\" or \"pingpong\"");
                c.autoStart = m_f.flag(j, at, "auto", false);
                // A path's time divides its length: a tiny one would send the car off at any speed.
                within(c.time, kMinPathSeconds, kMaxSeconds, JsonFields::at(at, "time"),
                       "a path's time", "s");
                within(c.delay, 0.0, kMaxSeconds, JsonFields::at(at, "delay"), "a delay", "s");
            } else if (j.is_object() && j.contains("driveTo")) {
                c.from = placeField(j, at, "from");
                c.driveTo = placeField(j, at, "driveTo");
                c.speed = m_f.number(j, at, "speed", 8.0, true);
                within(c.speed, 0.0, kMaxCarSpeed, JsonFields::at(at, "speed"), "a speed", "m/s",
                       true);
            } else {
                m_f.fault(at,
                          "expected {\"path\": [...]} or {\"from\": place, \"driveTo\": place}");
            }
            // Added even when neither form matched, so that a car's index here equals its position
            // in the JSON, which is what the triggers count by.
            out.roadCars.push_back(std::move(c));
        }
        const json& t = list(route, "carTriggers", "car triggers");
        for (std::size_t i = 0; i < t.size(); ++i) {
            const std::string at = JsonFields::at("/carTriggers", i);
            CarTriggerDef c;
            c.at = onLine(t[i], at, "at");
            const json& cars = m_f.array(t[i], at, "cars");
            if (cars.size() > kMaxEntries)
                m_f.fault(JsonFields::at(at, "cars"),
                          "a trigger starts at most " + std::to_string(kMaxEntries) + " cars");
            for (std::size_t k = 0; k < std::min(cars.size(), kMaxEntries); ++k) {
                // Compared as long long before the value is narrowed to int; otherwise 4294967296
                // could wrap round to car 0. With three cars 0 to 2 are valid. A number written as
                // 2.0 is not an integer to the JSON library and faults.
                const bool valid =
                    cars[k].is_number_integer() && cars[k].get<long long>() >= 0 &&
                    cars[k].get<long long>() < static_cast<long long>(out.roadCars.size());
                if (valid)
                    c.cars.push_back(cars[k].get<int>());
                else
                    m_f.fault(JsonFields::at(JsonFields::at(at, "cars"), k),
                              "must name a road car by its index");
            }
            out.carTriggers.push_back(std::move(c));
        }
    }

    // The first of the four keys that is present decides the kind, in the order tested below, and
    // the kind decides which other fields are read.
    void people(const json& route, TrafficDef& out) {
        const json& l = list(route, "people", "people");
        for (std::size_t i = 0; i < l.size(); ++i) {
            const std::string at = JsonFields::at("/people", i);
            const json& j = l[i];
            PersonDef p;
            // Reads the two places of a pacing or walking person into `place` and `other`. Call it
            // only once `key` is known to be in `j`, which is const.
            auto pair = [&](const char* key) {
                const json& v = j[key];
                if (!v.is_array() || v.size() != 2) {
                    m_f.fault(JsonFields::at(at, key), "expected two places");
                    return;
                }
                // The index type is spelled out because a bare 0 is also a null pointer constant
                // and could be taken for a key.
                p.place = place(v[0], JsonFields::at(JsonFields::at(at, key), std::size_t{0}));
                p.other = place(v[1], JsonFields::at(JsonFields::at(at, key), std::size_t{1}));
            };
            if (j.is_object() && j.contains("pacing")) {
                p.kind = PersonDef::Kind::Pacing;
                pair("pacing");
                p.speed = m_f.number(j, at, "speed", 1.2, true);
                // Pacing people take their animation number from "special", standing ones from
                // "anim"; both end up in the same field.
                p.anim = m_f.integer(j, at, "special", 0, true);
            } else if (j.is_object() && j.contains("walkTo")) {
                p.kind = PersonDef::Kind::WalkTo;
                pair("walkTo");
                p.speed = m_f.number(j, at, "speed", 1.5, true);
            } else if (j.is_object() && j.contains("standing")) {
                p.kind = PersonDef::Kind::Standing;
                p.place = place(j["standing"], JsonFields::at(at, "standing"));
                p.anim = m_f.integer(j, at, "anim", 0, true);
            } else if (j.is_object() && j.contains("bystanders")) {
                p.kind = PersonDef::Kind::Bystanders;
                p.place = place(j["bystanders"], JsonFields::at(at, "bystanders"));
            } else {
                m_f.fault(at, "expected \"pacing\", \"walkTo\", \"standing\" or \"bystanders\"");
                // The entry is dropped, which shifts the people after it, but no section read here
                // names a person by index.
                continue;
            }
            // Runs for standing people and bystanders too, whose speed is PersonDef's default.
            // That default must therefore stay above 0 and within the limit, or each of them would
            // fault.
            within(p.speed, 0.0, kMaxWalkSpeed, JsonFields::at(at, "speed"), "a speed", "m/s",
                   true);
            if (p.anim < 0) m_f.fault(at, "animation numbers are 0 or more");
            out.people.push_back(p);
        }
    }

    void hazards(const json& route, TrafficDef& out) {
        const json& b = list(route, "barricades", "barricades");
        for (std::size_t i = 0; i < b.size(); ++i) {
            const std::string at = JsonFields::at("/barricades", i);
            BarricadeDef d;
            if (b[i].is_object() && b[i].contains("spur")) {
                d.spur = m_f.integer(b[i], at, "spur");
                if (d.spur < 1) m_f.fault(JsonFields::at(at, "spur"), "junctions count from 1");
                // On a spur `at` runs along the spur, whose length is not known to the Reader. The
                // value is taken as it is here, and checkBarricadeSpurs tests it later.
                d.place.at = m_f.number(b[i], at, "at");
            } else {
                d.place.at = onLine(b[i], at, "at");
            }
            d.place.side = m_f.number(b[i], at, "side", 0.0, true);
            sideWithin(d.place, JsonFields::at(at, "side"));
            // Each entry is added, faulty or not, so checkBarricadeSpurs can rebuild its JSON path
            // from the index.
            out.barricades.push_back(d);
        }
        const json& g = list(route, "groundObjects", "ground objects");
        for (std::size_t i = 0; i < g.size(); ++i) {
            const std::string at = JsonFields::at("/groundObjects", i);
            GroundObjectDef o;
            o.place = placeField(g[i], at, "place");
            // The size is optional, and without it the object keeps GroundObjectDef's default.
            if (g[i].is_object() && g[i].contains("size")) {
                const json& s = g[i]["size"];
                // The order of the tests matters: sizeWithin converts its argument to a number and
                // would throw on text, so the is_number tests must come first.
                if (s.is_array() && s.size() == 3 && s[0].is_number() && s[1].is_number() &&
                    s[2].is_number() && sizeWithin(s[0]) && sizeWithin(s[1]) && sizeWithin(s[2]))
                    o.size = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
                else
                    m_f.fault(JsonFields::at(at, "size"),
                              "expected [width, height, length], each above 0 and at most " +
                                  number(kMaxSizeMetres) + " m");
            }
            out.groundObjects.push_back(o);
        }
    }

  private:
    static bool sizeWithin(const json& v) {
        const double d = v.get<double>();
        return d > 0.0 && d <= kMaxSizeMetres;
    }

    JsonFields& m_f;
    // Length of the main line in metres, the upper bound for each place and distance measured
    // along it.
    double m_length;
};

} // namespace

// [SECTION] Reading a route's traffic

double aiTrainLength(int coaches) {
    // Length in metres from the front of the loco to the end of the last coach. No coaches give
    // 17, two give 17 + 2 * 19.2 = 55.4.
    return kAiLocoLength + coaches * (kAiGap + kAiCoachLength);
}

// `out` should come in empty: its lists are appended to, and indices in the JSON are checked
// against their sizes. The sections do not depend on each other, so their order here only sets the
// order of the faults.
void readTraffic(JsonFields& f, const nlohmann::json& route, double lineLength, TrafficDef& out) {
    Reader r(f, lineLength);
    r.aiTrains(route, out);
    r.dummyTrains(route, out);
    r.roadCars(route, out);
    r.people(route, out);
    r.hazards(route, out);
}

// Call after readTraffic has filled `traffic` and the junctions have been read into `features`.
void checkBarricadeSpurs(JsonFields& f, const TrafficDef& traffic,
                         const TrackFeatureDefs& features) {
    for (std::size_t i = 0; i < traffic.barricades.size(); ++i) {
        const BarricadeDef& b = traffic.barricades[i];
        // A spur number below 1 had its fault when it was read. It must not go further, since
        // b.spur - 1 would turn into a huge index.
        if (b.spur < 1) continue;
        const std::string at = JsonFields::at("/barricades", i);
        if (static_cast<std::size_t>(b.spur) > features.junctions.size()) {
            f.fault(JsonFields::at(at, "spur"),
                    "the route has " + std::to_string(features.junctions.size()) +
                        " junction(s), so no spur " + std::to_string(b.spur));
            // Without a junction there is no spur length to measure against, so the check of `at`
            // is skipped.
            continue;
        }
        // Spurs count from 1 and the vector from 0, so spur 2 is junctions[1]. Both ends of the
        // spur are allowed places.
        const double length = features.junctions[static_cast<std::size_t>(b.spur - 1)].spurLength;
        if (b.place.at < 0.0 || b.place.at > length)
            f.fault(JsonFields::at(at, "at"), "lies off the spur (it is " +
                                                  std::to_string(static_cast<int>(length)) +
                                                  " m long)");
    }
}

} // namespace content
