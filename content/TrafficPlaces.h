#pragma once
/// Where a route's traffic runs in the world: the centre lines of the AI trains' own tracks and
/// of the dummy trains' runs. The traffic builder lays its rail pieces and models along them and
/// the land keeps a flat bed under them, so both read the same lines.
#include <vector>

#include <glm/glm.hpp>

#include "content/RoutePath.h"
#include "content/TrafficDefs.h"

namespace content {

/// A place beside the main line in world metres, at the main line's rail-head height.
glm::vec3 placeBeside(const RoutePath& path, const LinePlace& place);

/// The centre line (world metres at rail-head height) of an AI train's own track, first point
/// at the track's start; empty for a train on the main line.
std::vector<glm::vec3> aiTrackLine(const AiTrackDef& track, const RoutePath& path);

/// The stretch of ground a dummy train slides over, from the rear of its train where it starts
/// to its front where its run ends (world metres at rail-head height).
std::vector<glm::vec3> dummyRunLine(const DummyTrainDef& train, const RoutePath& path);

/// The lines besides the main line that a level's land lies flat under and keeps its trees
/// and houses off: the AI trains' own tracks and the dummy trains' runs.
std::vector<std::vector<glm::vec3>> trafficBedLines(const TrafficDef& traffic,
                                                    const RoutePath& path);

} // namespace content
