#pragma once
/// Routes made by code, as long as asked, laid out like the shipped ones: every 2.5 km a
/// stretch of straights, curves and grades with a station, a speed-limit board, an XP
/// checkpoint, a level crossing and a save point. For measuring how building, checking and
/// playing scale with a route's length, where no shipped route is long enough.
#include <filesystem>
#include <string>

namespace tools {

/// The route file's text of level `level`, `kilometres` long (whole 2.5 km stretches).
std::string generatedRouteJson(double kilometres, int level);

/// A data folder at `dir` holding the shipped tables and routes, with level `level`'s route
/// replaced by a generated one of `kilometres` and its table entry made to fit it.
void writeGeneratedDataFolder(const std::filesystem::path& dir, double kilometres, int level);

} // namespace tools
