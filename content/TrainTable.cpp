/*
 * Turns JSON text into the table of trains, gathering faults tied to a place in the document
 * instead of stopping at the first one. The loader reads the text from the data directory and
 * passes it to the parser, whose callback runs inside readJsonFile. For each entry the callback
 * first reads the fields, then checks their ranges, and after the loop it hands the whole document
 * to checkTrainTableKeys. Faulty entries are still appended, so the ones after them are checked as
 * well.
 */
#include "content/TrainTable.h"

#include "content/DataKeys.h"
#include "content/JsonFields.h"

namespace content {

namespace {
glm::vec3 colour(JsonFields& f, const nlohmann::json& obj, const std::string& place,
                 const char* key) {
    const std::string at = JsonFields::at(place, key);
    // This test must come before the lookup below: indexing a const JSON object by a key it lacks
    // is undefined. The grey returned after a fault lets the caller go on to the next colour.
    if (!obj.is_object() || !obj.contains(key)) {
        f.fault(at, "missing");
        return glm::vec3(0.5f);
    }
    const nlohmann::json& c = obj[key];
    // The size is tested before the elements, so a short array never has a missing element read.
    if (!c.is_array() || c.size() != 3 || !c[0].is_number() || !c[1].is_number() ||
        !c[2].is_number()) {
        f.fault(at, "expected [red, green, blue], each 0 to 1");
        return glm::vec3(0.5f);
    }
    // Numbers outside the range are clamped without a fault: [1.2, 0.5, -0.1] gives (1, 0.5, 0).
    return glm::clamp(glm::vec3(c[0].get<float>(), c[1].get<float>(), c[2].get<float>()), 0.0f,
                      1.0f);
}
} // namespace

std::optional<TrainTable> parseTrainTable(const std::string& text, const std::string& fileName,
                                          DataErrors& errors) {
    return readJsonFile(text, fileName, errors, [&](const nlohmann::json& json, JsonFields& f) {
        TrainTable table;
        const nlohmann::json& list = f.array(json, "", "trains");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string place = JsonFields::at("/trains", i);
            const nlohmann::json& j = list[i];
            TrainDef t;
            t.number = f.integer(j, place, "number");
            t.title = f.text(j, place, "title");
            t.style = f.text(j, place, "style", "diesel");
            t.MaxSpeed = static_cast<float>(f.number(j, place, "MaxSpeed"));
            t.price = f.integer(j, place, "price");
            t.coaches = f.integer(j, place, "coaches", 2, true);
            t.locoMass = static_cast<float>(f.number(j, place, "locoMass", 500.0, true));
            t.coachMass = static_cast<float>(f.number(j, place, "coachMass", 200.0, true));
            if (j.is_object() && j.contains("details")) {
                t.detailPower = f.text(j["details"], JsonFields::at(place, "details"), "power");
                t.detailCapacity =
                    f.text(j["details"], JsonFields::at(place, "details"), "capacity");
            }
            // An entry without a livery keeps the default colours of TrainDef. Once a livery is
            // present it must name all three, since a missing one is a fault and turns grey
            // instead of keeping its default.
            if (j.is_object() && j.contains("livery")) {
                const std::string lp = JsonFields::at(place, "livery");
                t.bodyColour = colour(f, j["livery"], lp, "body");
                t.stripeColour = colour(f, j["livery"], lp, "stripe");
                t.roofColour = colour(f, j["livery"], lp, "roof");
            }
            // The table promises train n at index n − 1, and this check upholds it. Gaps,
            // duplicates and swapped entries all fail it: numbers 1, 3 give a fault at the second
            // entry, which expects 2.
            if (t.number != static_cast<int>(i) + 1)
                f.fault(JsonFields::at(place, "number"), "expected train " + std::to_string(i + 1) +
                                                             " (trains run 1, 2, 3… in order)");
            if (t.MaxSpeed < 20.0f || t.MaxSpeed > 400.0f)
                f.fault(JsonFields::at(place, "MaxSpeed"), "must be 20 to 400");
            if (t.price < 0) f.fault(JsonFields::at(place, "price"), "must be 0 or more");
            if (t.coaches < 1 || t.coaches > 6)
                f.fault(JsonFields::at(place, "coaches"), "1 to 6 coaches");
            // One fault covers both masses, so it names the train and not a single field.
            if (t.locoMass <= 0.0f || t.coachMass <= 0.0f) f.fault(place, "masses must be above 0");
            // The match is exact, including case. coachLength compares against the same
            // "highspeed" and gives every other style 18 metres.
            if (t.style != "diesel" && t.style != "electric" && t.style != "steam" &&
                t.style != "highspeed")
                f.fault(JsonFields::at(place, "style"),
                        "expected diesel, electric, steam or highspeed");
            table.trains.push_back(std::move(t));
        }
        if (list.empty()) f.fault("/trains", "no trains");
        checkTrainTableKeys(json, f);
        return table;
    });
}

std::optional<TrainTable> loadShippedTrainTable(DataErrors& errors) {
    std::string text;
    const auto path = dataDirectory() / "trains.json";
    if (!readTextFile(path, text, errors)) return std::nullopt;
    return parseTrainTable(text, "trains.json", errors);
}

} // namespace content
