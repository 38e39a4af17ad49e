#pragma once
/// The look of the country a route runs through ("scenery" in a route file): the kind of land,
/// how hilly, wooded and built-up it is, and the colour of its grass. The landscape builder
/// reads it; nothing here affects the driving. docs/routes.md describes the keys.
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace content {

class JsonFields;

/// The kinds of country, each with its own defaults for the multipliers below.
enum class Country { Meadows, Farmland, Woods, Moor, Coast, Town };

/// The route-file name of a country ("meadows", "farmland", "woods", "moor", "coast", "town").
const char* countryName(Country c);

struct SceneryDef {
    Country country = Country::Meadows;
    double hills = 1.0; ///< height of the hills away from the line, × the usual (0..3)
    double trees = 1.0; ///< trees per metre of line, × the usual (0..4)
    double houses =
        1.0; ///< houses along the village roads and the roads' reach, × the usual (0..4)
    double pines = 0.45; ///< the share of trees that are pines (0..1); snow routes add more
    /// The grass colour (0..1 RGB, shown as given) near the line; unset: the country's own colour.
    std::optional<glm::vec3> ground;
    /// Coast only: the side of the line the sea lies on, −1 left, +1 right (in the direction
    /// of travel); 0 for every other country.
    int seaSide = 0;
};

/// The defaults of a country (what a "scenery" section naming only the country gets).
SceneryDef sceneryOf(Country c);

/// Reads the route's optional "scenery" object, faulting bad keys and values through `f`
/// under "/scenery/…"; a route without one gets meadows.
SceneryDef parseScenery(const nlohmann::json& route, JsonFields& f);

} // namespace content
