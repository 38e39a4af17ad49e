/*
 * Turns the JSON text of a route into a RouteDef and checks it for mistakes that would make the
 * level unbuildable or confusing. The track is read first, because its total length is the measure
 * against which stations, helps, traffic, features and cameras are checked. Faults are collected
 * with the path of the value at fault and reading carries on, so an author sees many mistakes in
 * one go. Further functions find the shipped routes in the data directory and list them by level
 * number.
 */
#include "content/RouteFile.h"

#include <algorithm>
#include <cmath>

#include "content/DataKeys.h"
#include "content/JsonFields.h"
#include "game/core/Enums.h"

namespace content {

// Counts the stations where the train is meant to stop. A start, two ordinary stations and a wrong
// one give 2.
int RouteDef::stopCount() const {
    return static_cast<int>(
        std::count_if(stations.begin(), stations.end(),
                      [](const StationDef& s) { return !s.start && !s.wrong; }));
}

// Adds the segments up anew on each call, so loops here fetch it once beforehand. It is right only
// after the whole track has been read.
double RouteDef::trackLength() const {
    double total = 0.0;
    for (const auto& s : track)
        total += s.length;
    return total;
}

namespace {

// Bounds that keep a level buildable: beyond them the track, its scenery and its physics grow
// past what a phone can hold, and float positions lose the centimetres the rails need.
constexpr double kMaxSegmentMetres = 50000.0;
// Bounds the sum, since many segments can each be within their own limit: eleven of 50000 m make
// 550000 m and are refused.
constexpr double kMaxRouteMetres = 500000.0;
// Applies to each coordinate of the origin by itself, in either direction.
constexpr double kMaxOriginMetres = 100000.0;

// Appends one segment for each entry it recognises. An entry of neither kind is reported and
// skipped, so positions in the result can fall behind those in the JSON.
void readSegments(JsonFields& f, const nlohmann::json& list, const std::string& place,
                  std::vector<SegmentDef>& out) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonFields::at(place, i);
        const nlohmann::json& j = list[i];
        SegmentDef s;
        // If an entry has both keys, "straight" wins and the curve is ignored. Radius and angle
        // then keep their defaults.
        if (j.is_object() && j.contains("straight")) {
            s.length = f.number(j, at, "straight");
        } else if (j.is_object() && j.contains("curve")) {
            s.radius = f.number(j, at, "curve");
            s.angle = f.number(j, at, "angle");
            if (s.radius < 50.0)
                f.fault(JsonFields::at(at, "curve"), "a curve radius must be at least 50 m");
            if (s.radius > kMaxSegmentMetres)
                f.fault(JsonFields::at(at, "curve"), "a curve radius must be at most 50000 m");
            if (s.angle == 0.0 || std::abs(s.angle) > 180.0)
                f.fault(JsonFields::at(at, "angle"),
                        "a curve turns by 1 to 180 degrees either way");
            // The length of an arc is the radius times the angle in radians. A radius of 300 m and
            // an angle of -90 degrees give about 471 m; the sign, which tells the side, stays in
            // the angle only.
            s.length = s.radius * std::abs(s.angle) * 3.14159265358979323846 / 180.0;
        } else {
            f.fault(at,
                    "expected {\"straight\": metres} or {\"curve\": radius, \"angle\": degrees}");
            continue;
        }
        s.grade = f.number(j, at, "grade", 0.0, true);
        if (s.length <= 0.0) f.fault(at, "a segment must be longer than 0 m");
        // Needed for curves as well, although their radius is bounded above: 50000 m through 180
        // degrees would be about 157 km of track.
        if (s.length > kMaxSegmentMetres) f.fault(at, "a segment must be at most 50000 m long");
        // The grade is in percent and may be negative; the limit holds both uphill and downhill.
        if (std::abs(s.grade) > 4.0)
            f.fault(JsonFields::at(at, "grade"), "gradients above 4 % are too steep for a train");
        out.push_back(s);
    }
}

// Reads the stations one by one and checks only what a station can tell by itself. No entry is
// skipped, even a faulty one, so a station's index is also its place in the JSON; checkStations
// builds its fault paths on that.
void readStations(JsonFields& f, const nlohmann::json& list, RouteDef& r) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonFields::at("/stations", i);
        StationDef s;
        s.name = f.text(list[i], at, "name");
        s.at = f.number(list[i], at, "at");
        s.start = f.flag(list[i], at, "start", false);
        s.wrong = f.flag(list[i], at, "wrong", false);
        // A station that does not say gets 3 waiting passengers and a platform of 90 m.
        s.waiting = f.integer(list[i], at, "waiting", 3, true);
        s.platformLength = f.number(list[i], at, "platformLength", 90.0, true);
        if (s.waiting < 0 || s.waiting > 8)
            f.fault(JsonFields::at(at, "waiting"), "0 to 8 passengers can wait");
        if (s.platformLength < 40.0)
            f.fault(JsonFields::at(at, "platformLength"), "a platform is at least 40 m long");
        r.stations.push_back(std::move(s));
    }
}

// Checks the stations against the line and one another, so both the track and the stations must
// have been read.
void checkStations(JsonFields& f, RouteDef& r) {
    const double length = r.trackLength();
    // The test for an empty list comes first, because front() must not be called on one.
    if (r.stations.empty() || !r.stations.front().start)
        f.fault("/stations", "the first station must be the start station (\"start\": true)");
    if (r.stopCount() < 1)
        f.fault("/stations", "a route needs at least one stop after the start station");
    for (std::size_t i = 0; i < r.stations.size(); ++i) {
        const StationDef& s = r.stations[i];
        const std::string at = JsonFields::at("/stations", i);
        if (i > 0 && s.start)
            f.fault(JsonFields::at(at, "start"), "only the first station is the start station");
        // An empty answer means the place is fine; otherwise the text is the fault to report.
        if (const std::string why = placeOnLineFault(s.at, length, 0.0, 20.0); !why.empty())
            f.fault(JsonFields::at(at, "at"), why);
        // Compares with earlier stations only, so a pair is reported once, at the later of the
        // two. Unnamed stations are not taken for duplicates of one another.
        for (std::size_t k = 0; k < i; ++k)
            if (!s.name.empty() && r.stations[k].name == s.name)
                f.fault(JsonFields::at(at, "name"),
                        "\"" + s.name + "\" is the name of station " + std::to_string(k) +
                            " too: a driver tells stations apart by their names");
        // This also enforces the order along the line: after a station at 1500 m, one at 1200 m
        // fails because it lies short of 1700 m.
        if (i > 0 && s.at <= r.stations[i - 1].at + 200.0)
            f.fault(JsonFields::at(at, "at"),
                    "must lie at least 200 m beyond the station before it");
    }
    // A wrong station is not counted as a stop, so the route would otherwise run on past its last
    // real one.
    if (!r.stations.empty() && r.stations.back().wrong)
        f.fault("/stations", "the last station cannot be a wrong station");
}

// Reads the places along the line that trigger a help. Both ends of the line are allowed, so 0 and
// the full length pass.
void readHelps(JsonFields& f, const nlohmann::json& list, RouteDef& r) {
    const double length = r.trackLength();
    const auto& names = helpTriggerNames();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonFields::at("/helps", i);
        HelpTriggerDef h;
        h.at = f.number(list[i], at, "at");
        h.help = f.text(list[i], at, "help");
        if (h.at < 0.0 || h.at > length)
            f.fault(JsonFields::at(at, "at"), "lies off the line (the line is " +
                                                  std::to_string(static_cast<int>(length)) +
                                                  " m long)");
        // Names are matched exactly, including case. The fault lists every known name, so that a
        // misspelling can be put right from the message alone.
        if (std::find(names.begin(), names.end(), h.help) == names.end()) {
            std::string known;
            for (const std::string& n : names)
                known += (known.empty() ? "" : ", ") + n;
            f.fault(JsonFields::at(at, "help"),
                    "unknown help \"" + h.help + "\" (known: " + known + ")");
        }
        r.helps.push_back(std::move(h));
    }
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. The enum's names come first, in the order of their values, then the two marks; the loop
// needs those values to run from 0 without gaps.
const std::vector<std::string>& helpTriggerNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < game::kHelpTypeCount; ++i)
            n.emplace_back(game::nameOf(static_cast<game::HelpType>(i)));
        n.emplace_back(game::kBrakeMark);
        n.emplace_back(game::kTurnMark);
        return n;
    }();
    return names;
}

std::optional<RouteDef> parseRoute(const std::string& text, const std::string& fileName,
                                   DataErrors& errors) {
    // The steps inside depend on their order: the track before whatever is placed on it, the
    // stations before the default train start, and traffic and features before the check that
    // compares them.
    return readJsonFile(text, fileName, errors, [&](const nlohmann::json& json, JsonFields& f) {
        RouteDef r;
        r.file = fileName;
        r.level = f.integer(json, "", "level");
        r.isSnow = f.flag(json, "", "isSnow", false);
        r.heading = f.number(json, "", "heading", 0.0, true);
        // The key is looked for first because reading a missing one from a const JSON object is
        // not allowed.
        if (json.is_object() && json.contains("origin")) {
            const nlohmann::json& o = json["origin"];
            const auto inBounds = [](const nlohmann::json& v) {
                // The type is tested before the conversion, which would throw on a string, for
                // example.
                return v.is_number() && std::abs(v.get<double>()) <= kMaxOriginMetres;
            };
            if (o.is_array() && o.size() == 3 && std::all_of(o.begin(), o.end(), inBounds))
                r.origin = {o[0].get<float>(), o[1].get<float>(), o[2].get<float>()};
            else
                f.fault("/origin",
                        "expected [x, y, z] with each within 100000 m of the world's centre");
        }
        readSegments(f, f.array(json, "", "track"), "/track", r.track);
        if (r.track.empty()) f.fault("/track", "a route needs track");
        if (r.trackLength() > kMaxRouteMetres)
            f.fault("/track", "a route must be at most 500000 m long");
        readStations(f, f.array(json, "", "stations"), r);
        checkStations(f, r);
        // The train starts at the first station unless the file says otherwise, or at 0 when there
        // is no station.
        const double startDefault = r.stations.empty() ? 0.0 : r.stations.front().at;
        r.trainStart = f.number(json, "", "trainStart", startDefault, true);
        readTraffic(f, json, r.trackLength(), r.traffic);
        r.features = parseTrackFeatures(json, r.trackLength(), f);
        checkBarricadeSpurs(f, r.traffic, r.features);
        r.spotCameras = parseSpotCameras(json, r.trackLength(), f);
        r.scenery = parseScenery(json, f);
        if (json.is_object() && json.contains("helps")) readHelps(f, f.array(json, "", "helps"), r);
        if (r.level < 0) f.fault("/level", "must be 0 or more");
        checkRouteKeys(json, f);
        return r;
    });
}

// Only the file's name is kept, behind "routes/", so faults read the same from whichever directory
// it was loaded. If the file cannot be read, nothing is parsed.
std::optional<RouteDef> loadRoute(const std::filesystem::path& file, DataErrors& errors) {
    std::string text;
    if (!readTextFile(file, text, errors)) return std::nullopt;
    return parseRoute(text, "routes/" + file.filename().string(), errors);
}

// Takes the name without its extension: "Level3" opens "Level3.json" in the routes directory.
std::optional<RouteDef> loadShippedRoute(const std::string& sceneName, DataErrors& errors) {
    return loadRoute(dataDirectory() / "routes" / (sceneName + ".json"), errors);
}

std::vector<std::string> shippedRouteNames() {
    std::vector<std::pair<int, std::string>> found;
    std::error_code ec;
    // With the error code passed in, a missing directory gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dataDirectory() / "routes", ec)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".json" || stem.rfind("Level", 0) != 0) continue;
        try {
            // The number begins after the five letters of "Level". A name without one there, such
            // as "LevelTest", makes stoi throw and is left out.
            found.emplace_back(std::stoi(stem.substr(5)), stem);
        } catch (...) {
        }
    }
    // Sorts by number first, so Level2 comes before Level10; sorting by name would turn them
    // round.
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& [n, name] : found)
        names.push_back(name);
    return names;
}

} // namespace content
