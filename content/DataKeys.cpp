/*
 * Walks a parsed data file and faults each key that its schema does not list. The three check
 * functions differ only in the schema they hand to `checkObject`, which goes down through objects
 * and arrays and asks `nearestKey` for a suggestion. Only key names are checked here, not missing
 * keys or the types of values.
 */
#include "content/DataKeys.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace content {

namespace {

// Every object of a file by its place, with array indices written as "*", and the keys its
// reader takes. A reader that takes a new key adds it here (and to its document).
using Schema = std::map<std::string, std::vector<std::string>>;

const Schema& routeSchema() {
    static const Schema schema{
        {"", {"level",       "isSnow",     "origin",        "heading",    "track",
              "stations",    "trainStart", "scenery",       "helps",      "speedLimits",
              "checkpoints", "signals",    "crossings",     "junctions",  "savePoints",
              "turnLever",   "aiTrains",   "dummyTrains",   "roadCars",   "carTriggers",
              "people",      "barricades", "groundObjects", "spotCameras"}},
        {"/track/*", {"straight", "curve", "angle", "grade"}},
        {"/stations/*", {"name", "at", "start", "wrong", "waiting", "platformLength"}},
        {"/helps/*", {"at", "help"}},
        {"/speedLimits/*", {"at", "limit"}},
        {"/checkpoints/*", {"at"}},
        {"/signals/*", {"name", "at", "red", "side"}},
        {"/crossings/*", {"at", "hornZone", "barrierBefore"}},
        {"/junctions/*", {"at", "way", "defaultLeft", "spurLength", "indicatorBefore"}},
        {"/savePoints/*", {"at"}},
        {"/aiTrains/*",
         {"track", "start", "direction", "coaches", "torque", "moving", "hidden", "activator",
          "signal", "crossAt", "destroyAt", "secondTrain", "extraTracks"}},
        {"/aiTrains/*/track", {"side", "from", "to", "crossAt", "angle", "length"}},
        {"/dummyTrains/*", {"place", "towards", "speed", "run", "loop", "coaches", "activator"}},
        {"/roadCars/*", {"path", "time", "delay", "loop", "auto", "from", "driveTo", "speed"}},
        {"/carTriggers/*", {"at", "cars"}},
        {"/people/*", {"pacing", "walkTo", "standing", "bystanders", "speed", "special", "anim"}},
        {"/barricades/*", {"at", "spur", "side"}},
        {"/groundObjects/*", {"place", "size"}},
        {"/spotCameras/*", {"from", "to", "at", "side", "offset", "height"}},
        // The scenery reader names its own unknown keys.
    };
    return schema;
}

const Schema& levelTableSchema() {
    static const Schema schema{
        {"", {"levels"}},
        {"/levels/*",
         {"level", "TotalTime", "TotalStops", "maxXP", "Money", "startStation", "endStation"}},
    };
    return schema;
}

const Schema& trainTableSchema() {
    static const Schema schema{
        {"", {"trains"}},
        {"/trains/*",
         {"number", "title", "style", "MaxSpeed", "price", "details", "coaches", "locoMass",
          "coachMass", "livery"}},
        {"/trains/*/details", {"power", "capacity"}},
        {"/trains/*/livery", {"body", "stripe", "roof"}},
    };
    return schema;
}

// Levenshtein distance: the fewest letters to insert, delete or replace to turn `a` into `b`. One
// row is enough, because each cell needs only its left, upper and upper-left neighbours. After i
// rounds, row[j] is the distance between the first i letters of `a` and the first j of `b`. For
// "at" and "ad" the row goes 0 1 2, then 1 0 1, then 2 1 1, so the result is 1.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Keeps the old value before it is overwritten, as it is the upper-left neighbour of
            // the next cell.
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Carries two paths side by side: `place` with real indices for the fault text, such as
// "/aiTrains/2/track", and `pattern` with "*" for the schema lookup.
void checkObject(const Schema& schema, const nlohmann::json& value, const std::string& place,
                 const std::string& pattern, JsonFields& f) {
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            checkObject(schema, value[i], JsonFields::at(place, i), pattern + "/*", f);
        return;
    }
    if (!value.is_object()) return;
    const auto known = schema.find(pattern);
    // An object without a schema entry ends the descent, and nothing below it is checked. A new
    // nested object therefore needs its own entry as well as its key in the parent's list.
    if (known == schema.end()) return;
    for (const auto& [key, child] : value.items()) {
        if (std::find(known->second.begin(), known->second.end(), key) == known->second.end()) {
            const std::string nearest = nearestKey(key, known->second);
            f.fault(place + "/" + key,
                    "unknown key" +
                        (nearest.empty() ? std::string() : "; did you mean " + nearest + "?"));
            // What lies under an unknown key is not looked at, so one typo gives one fault.
            continue;
        }
        checkObject(schema, child, place + "/" + key, pattern + "/" + key, f);
    }
}

} // namespace

// "speedLimts" is 1 away from "speedLimits" and has 10 letters, so up to 3 edits are allowed and
// the suggestion is made. An empty list gives "".
std::string nearestKey(const std::string& key, const std::vector<std::string>& known) {
    std::string best;
    std::size_t bestDistance = 0;
    for (const std::string& k : known) {
        const std::size_t d = editDistance(key, k);
        // The first key is taken whatever its distance; after that only a strictly nearer one
        // replaces it, so on a tie the earlier key in the list wins.
        if (best.empty() || d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    // Close enough to be a slip of the fingers: a third of the word, at least two letters.
    return bestDistance <= std::max<std::size_t>(2, key.size() / 3) ? best : "";
}

void checkRouteKeys(const nlohmann::json& route, JsonFields& f) {
    checkObject(routeSchema(), route, "", "", f);
}
void checkLevelTableKeys(const nlohmann::json& table, JsonFields& f) {
    checkObject(levelTableSchema(), table, "", "", f);
}
void checkTrainTableKeys(const nlohmann::json& table, JsonFields& f) {
    checkObject(trainTableSchema(), table, "", "", f);
}

} // namespace content
