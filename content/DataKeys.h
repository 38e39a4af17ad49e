#pragma once
/// The keys a data file may hold, object by object: a key the game does not know is a fault
/// naming the nearest known one, so a typo ("speedLimts") never loses a section in silence.
/// Private to content/.
#include <nlohmann/json.hpp>

#include "content/JsonFields.h"

namespace content {

/// Faults every key that no reader takes, with the place and a suggestion: of a route file, of
/// the level table, of the train table.
void checkRouteKeys(const nlohmann::json& route, JsonFields& f);
void checkLevelTableKeys(const nlohmann::json& table, JsonFields& f);
void checkTrainTableKeys(const nlohmann::json& table, JsonFields& f);

/// The known key nearest to `key` by edit distance, or "" when none is close.
std::string nearestKey(const std::string& key, const std::vector<std::string>& known);

} // namespace content
