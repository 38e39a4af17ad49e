/*
 * Turns a route's "scenery" object into a full set of landscape values. The country is settled
 * first, because its defaults become the fallbacks for the keys read after it; each override is
 * then checked on its own. A bad value is reported through JsonFields and the default stays in
 * force, so parsing runs on to the end and can report several faults at once.
 */
#include "content/SceneryDefs.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/JsonFields.h"

namespace content {

namespace {

// Read both ways: countryName() searches by enum value, parseScenery() by text. A country without
// a row here could not be chosen in a route file, and its name would come back as "meadows".
constexpr std::array<std::pair<Country, const char*>, 6> kCountries{{
    {Country::Meadows, "meadows"},
    {Country::Farmland, "farmland"},
    {Country::Woods, "woods"},
    {Country::Moor, "moor"},
    {Country::Coast, "coast"},
    {Country::Town, "town"},
}};

// A key read below but absent from this list would still be faulted as unknown; the message in
// parseScenery() repeats the list by hand.
const char* const kKeys[] = {"country", "hills", "trees", "houses", "pines", "ground", "sea"};

// A multiplier or share: optional, a number within [low, high].
double ranged(JsonFields& f, const nlohmann::json& j, const char* key, double fallback, double low,
              double high) {
    const double v = f.number(j, "/scenery", key, fallback, true);
    if (v < low || v > high) {
        // The limits are cut to whole numbers for the message, so a limit of 0.5 would be shown as
        // 0.
        f.fault(JsonFields::at("/scenery", key),
                "must lie from " + std::to_string(static_cast<int>(low)) + " to " +
                    std::to_string(static_cast<int>(high)));
        return fallback;
    }
    return v;
}

} // namespace

const char* countryName(Country c) {
    for (const auto& [country, name] : kCountries)
        if (country == c) return name;
    return "meadows";
}

SceneryDef sceneryOf(Country c) {
    SceneryDef d;
    d.country = c;
    switch (c) {
    case Country::Meadows:
        // Meadows is the baseline: the struct's own defaults, multipliers of 1 and a pine share of
        // 0.45.
        break;
    case Country::Farmland:
        d.hills = 0.6, d.trees = 0.5, d.houses = 0.8, d.pines = 0.15;
        break;
    case Country::Woods:
        d.hills = 1.3, d.trees = 2.8, d.houses = 0.5, d.pines = 0.6;
        break;
    case Country::Moor:
        d.hills = 1.9, d.trees = 0.15, d.houses = 0.4, d.pines = 0.85;
        break;
    case Country::Coast:
        // The sea lies on the left unless the file's "sea" key says otherwise.
        d.hills = 0.8, d.trees = 0.5, d.houses = 1.2, d.pines = 0.3, d.seaSide = -1;
        break;
    case Country::Town:
        d.hills = 0.45, d.trees = 0.4, d.houses = 3.0, d.pines = 0.2;
        break;
    }
    return d;
}

SceneryDef parseScenery(const nlohmann::json& route, JsonFields& f) {
    if (!route.is_object() || !route.contains("scenery")) return sceneryOf(Country::Meadows);
    const nlohmann::json& j = route["scenery"];
    if (!j.is_object()) {
        f.fault("/scenery", "expected an object such as {\"country\": \"farmland\"}");
        return sceneryOf(Country::Meadows);
    }
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : kKeys)
            known = known || key == k;
        if (!known)
            f.fault("/scenery/" + key, "unknown key (known: country, hills, trees, houses, "
                                       "pines, ground, sea)");
    }
    const std::string name = f.text(j, "/scenery", "country", "meadows");
    Country country = Country::Meadows;
    bool found = false;
    for (const auto& [c, n] : kCountries)
        if (name == n) country = c, found = true;
    // An unknown name leaves country at Meadows, so the remaining keys are still checked, against
    // the meadows defaults.
    if (!found)
        f.fault("/scenery/country", "unknown country \"" + name +
                                        "\" (known: meadows, farmland, woods, moor, coast, town)");
    SceneryDef d = sceneryOf(country);
    d.hills = ranged(f, j, "hills", d.hills, 0.0, 3.0);
    d.trees = ranged(f, j, "trees", d.trees, 0.0, 4.0);
    d.houses = ranged(f, j, "houses", d.houses, 0.0, 4.0);
    d.pines = ranged(f, j, "pines", d.pines, 0.0, 1.0);
    if (j.contains("ground")) {
        const nlohmann::json& g = j["ground"];
        bool good = g.is_array() && g.size() == 3;
        // Testing good first means an array of the wrong shape is never indexed, and the loop
        // stops at the first bad entry.
        for (std::size_t i = 0; good && i < 3; ++i)
            good = g[i].is_number() && g[i].get<double>() >= 0.0 && g[i].get<double>() <= 255.0;
        // Scales 0..255 to 0..1, so 51 becomes 0.2. On a fault the colour stays unset, which means
        // the country's own.
        if (good)
            d.ground = glm::vec3(g[0].get<float>(), g[1].get<float>(), g[2].get<float>()) / 255.0f;
        else
            f.fault("/scenery/ground", "expected [red, green, blue], each 0 to 255");
    }
    if (j.contains("sea")) {
        const std::string sea = f.text(j, "/scenery", "sea", "left");
        // Tested on the resolved country, so a misspelt "coast" counts as meadows and brings this
        // fault as well as the one for the name.
        if (country != Country::Coast)
            f.fault("/scenery/sea", "only a coast has a sea");
        else if (sea != "left" && sea != "right")
            f.fault("/scenery/sea", "expected \"left\" or \"right\"");
        else
            d.seaSide = sea == "left" ? -1 : 1;
    }
    return d;
}

} // namespace content
