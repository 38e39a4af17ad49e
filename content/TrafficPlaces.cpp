#include "content/TrafficPlaces.h"

#include <glm/gtc/quaternion.hpp>

namespace content {

namespace {

constexpr double kSampleSpacing = 2.0;     // metres between the points of a neighbouring track
constexpr std::size_t kBedPointEvery = 10; // of those points, one in so many outlines its bed

} // namespace

glm::vec3 placeBeside(const RoutePath& path, const LinePlace& p) {
    return path.positionAt(p.at) + path.rightAt(p.at) * static_cast<float>(p.side);
}

std::vector<glm::vec3> aiTrackLine(const AiTrackDef& a, const RoutePath& path) {
    std::vector<glm::vec3> points;
    if (a.kind == AiTrackDef::Kind::Beside) {
        for (double d = a.from; d < a.to; d += kSampleSpacing)
            points.push_back(placeBeside(path, {d, a.side}));
        points.push_back(placeBeside(path, {a.to, a.side}));
    } else if (a.kind == AiTrackDef::Kind::Crossing) {
        const glm::vec3 centre = path.positionAt(a.crossAt);
        const float turn = glm::radians(static_cast<float>(path.headingAt(a.crossAt) + a.angle));
        const glm::vec3 dir = glm::angleAxis(turn, glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
        const float half = static_cast<float>(a.length / 2.0);
        points = {centre - dir * half, centre + dir * half};
    }
    return points;
}

std::vector<glm::vec3> dummyRunLine(const DummyTrainDef& d, const RoutePath& path) {
    const glm::vec3 start = placeBeside(path, d.place);
    const glm::vec3 travel{d.towardsPlusX ? 1.0f : -1.0f, 0.0f, 0.0f};
    const float length = static_cast<float>(aiTrainLength(d.coaches));
    return {start - travel * length, start + travel * static_cast<float>(d.run)};
}

std::vector<std::vector<glm::vec3>> trafficBedLines(const TrafficDef& traffic,
                                                    const RoutePath& path) {
    std::vector<std::vector<glm::vec3>> lines;
    for (const AiTrainDef& a : traffic.aiTrains) {
        if (a.track.kind == AiTrackDef::Kind::Main) continue;
        std::vector<glm::vec3> line = aiTrackLine(a.track, path);
        // A neighbouring track lies on the main line's bed, but trees keep clear of it as of
        // the line: a point every few tens of metres outlines it near enough for that.
        if (line.size() > 2) {
            std::vector<glm::vec3> coarse;
            for (std::size_t i = 0; i < line.size(); i += kBedPointEvery)
                coarse.push_back(line[i]);
            if (coarse.back() != line.back()) coarse.push_back(line.back());
            line = std::move(coarse);
        }
        lines.push_back(std::move(line));
    }
    for (const DummyTrainDef& d : traffic.dummyTrains)
        lines.push_back(dummyRunLine(d, path));
    return lines;
}

} // namespace content
