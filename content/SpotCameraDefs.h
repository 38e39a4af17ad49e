#pragma once
/// Trackside spot cameras of a route file ("spotCameras"): while the locomotive runs from
/// `from` to `to` the picture is taken from a camera standing beside the line at `at`, looking
/// at the train. docs/routes.md describes the keys.
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace content {

class JsonFields;

struct SpotCameraDef {
    double from = 0.0; ///< metres along the main line: the spot camera takes over here
    double to = 0.0;   ///< and gives the picture back here (after `from`)
    double at = 0.0;   ///< where it stands along the line; the middle of the stretch if not given
    bool leftSide = false;
    double offset = 14.0; ///< metres beside the line, at least 3
    double height = 5.0;  ///< metres above the rail head, at least 0.5
};

/// Reads the route's optional "spotCameras" array, faulting every bad entry through `f`.
std::vector<SpotCameraDef> parseSpotCameras(const nlohmann::json& route, double trackLength,
                                            JsonFields& f);

} // namespace content
