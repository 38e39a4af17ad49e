/*
 * Turns the track-feature sections of a route's JSON into a TrackFeatureDefs, one section after
 * another. Each section is optional and reads as empty when absent. Values out of range are
 * reported through `f` with their place and the entry is still added, so the caller must look at
 * the faults before using the result. Shared helpers read the position, which must lie on the
 * line, and the choice of left or right.
 */
#include "content/TrackFeatureDefs.h"

#include <set>

#include "content/JsonFields.h"

namespace content {

namespace {

constexpr double kJunctionSpacing = 300.0; // metres between junctions: room for the spur

// Returns a reference, so the empty array is static: a local one would be gone by the time the
// caller loops over it.
const nlohmann::json& optionalArray(const nlohmann::json& route, const char* key, JsonFields& f) {
    static const nlohmann::json none = nlohmann::json::array();
    if (!route.is_object() || !route.contains(key)) return none;
    return f.array(route, "", key);
}

// Reads `at`, faulting when it lies off the line or within the metres kept free at its start
// (`startMargin`) or end (`endMargin`).
double readAt(const nlohmann::json& item, const std::string& place, double length,
              double startMargin, JsonFields& f, double endMargin = 0.0) {
    const double at = f.number(item, place, "at");
    // placeOnLineFault gives an empty text for a good position and otherwise the reason, which
    // becomes the fault's message. The position is returned either way.
    if (const std::string why = placeOnLineFault(at, length, startMargin, endMargin); !why.empty())
        f.fault(JsonFields::at(place, "at"), why);
    return at;
}

// True means left. A wrong word is faulted and then counts as right, whatever the fallback.
bool readSide(const nlohmann::json& item, const std::string& place, const char* key,
              const std::string& fallback, JsonFields& f) {
    const std::string side = f.text(item, place, key, fallback);
    if (side != "left" && side != "right")
        f.fault(JsonFields::at(place, key), "expected \"left\" or \"right\"");
    return side == "left";
}

} // namespace

// turnLever does not count: a route that sets only the lever is still empty.
bool TrackFeatureDefs::empty() const {
    return speedLimits.empty() && checkpoints.empty() && signals.empty() && crossings.empty() &&
           junctions.empty() && savePoints.empty();
}

TrackFeatureDefs parseTrackFeatures(const nlohmann::json& route, double length, JsonFields& f) {
    TrackFeatureDefs d;
    const nlohmann::json& limits = optionalArray(route, "speedLimits", f);
    for (std::size_t i = 0; i < limits.size(); ++i) {
        const std::string place = JsonFields::at("/speedLimits", i);
        SpeedLimitDef s;
        s.at = readAt(limits[i], place, length, 0.0, f);
        s.limit = f.integer(limits[i], place, "limit");
        if (s.limit < 5 || s.limit > 400)
            f.fault(JsonFields::at(place, "limit"), "a limit is 5 to 400");
        d.speedLimits.push_back(s);
    }
    const nlohmann::json& checks = optionalArray(route, "checkpoints", f);
    for (std::size_t i = 0; i < checks.size(); ++i)
        d.checkpoints.push_back(
            {readAt(checks[i], JsonFields::at("/checkpoints", i), length, 0.0, f)});

    std::set<std::string> signalNames;
    const nlohmann::json& signals = optionalArray(route, "signals", f);
    for (std::size_t i = 0; i < signals.size(); ++i) {
        const std::string place = JsonFields::at("/signals", i);
        SignalDef s;
        s.at = readAt(signals[i], place, length, 0.0, f);
        // Unnamed signals are numbered from 1, and these names take part in the duplicate check:
        // if the first signal is called "Signal2" and the second has no name, the second is
        // faulted.
        s.name = f.text(signals[i], place, "name", "Signal" + std::to_string(i + 1));
        s.red = f.flag(signals[i], place, "red", false);
        s.leftSide = readSide(signals[i], place, "side", "right", f);
        if (!signalNames.insert(s.name).second)
            f.fault(JsonFields::at(place, "name"),
                    "another signal has the name \"" + s.name + "\"");
        // The name is moved away here, so the checks that use it come first.
        d.signals.push_back(std::move(s));
    }

    const nlohmann::json& crossings = optionalArray(route, "crossings", f);
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        const std::string place = JsonFields::at("/crossings", i);
        CrossingDef c;
        c.at = readAt(crossings[i], place, length, 0.0, f);
        c.hornZone = f.number(crossings[i], place, "hornZone", 120.0, true);
        c.barrierBefore = f.number(crossings[i], place, "barrierBefore", 80.0, true);
        if (c.hornZone < 20.0)
            f.fault(JsonFields::at(place, "hornZone"), "a horn zone is at least 20 m long");
        if (c.barrierBefore < 0.0)
            f.fault(JsonFields::at(place, "barrierBefore"), "must be 0 or more");
        // A crossing at 100 with the default zone of 120 would start its zone at -20 and is
        // faulted.
        if (c.at - c.hornZone < 0.0)
            f.fault(JsonFields::at(place, "hornZone"), "the horn zone starts before the line");
        d.crossings.push_back(c);
    }

    const nlohmann::json& junctions = optionalArray(route, "junctions", f);
    for (std::size_t i = 0; i < junctions.size(); ++i) {
        const std::string place = JsonFields::at("/junctions", i);
        JunctionDef j;
        // The start margin leaves room for the trigger, which begins kJunctionLead metres before
        // the junction; 20 metres stay free at the line's end.
        j.at = readAt(junctions[i], place, length, kJunctionLead, f, 20.0);
        j.wayLeft = readSide(junctions[i], place, "way", "left", f);
        j.defaultLeft = f.flag(junctions[i], place, "defaultLeft", true);
        j.spurLength = f.number(junctions[i], place, "spurLength", 160.0, true);
        j.indicatorBefore = f.number(junctions[i], place, "indicatorBefore", 250.0, true);
        if (j.spurLength < 30.0)
            f.fault(JsonFields::at(place, "spurLength"), "a spur is at least 30 m long");
        if (j.indicatorBefore < kJunctionLead)
            f.fault(JsonFields::at(place, "indicatorBefore"),
                    "the indicator must come before the junction's trigger (60 m)");
        // Entries are pushed even when faulty, so back() is the entry just before this one. The
        // check also enforces route order: after a junction at 500 the next must lie at 800 or
        // beyond.
        if (i > 0 && j.at < d.junctions.back().at + kJunctionSpacing)
            f.fault(JsonFields::at(place, "at"),
                    "must lie at least 300 m beyond the junction before it");
        d.junctions.push_back(j);
    }

    const nlohmann::json& saves = optionalArray(route, "savePoints", f);
    for (std::size_t i = 0; i < saves.size(); ++i)
        d.savePoints.push_back(
            {readAt(saves[i], JsonFields::at("/savePoints", i), length, 0.0, f)});
    d.turnLever = f.flag(route, "", "turnLever", false);
    return d;
}

} // namespace content
