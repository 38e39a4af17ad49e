#pragma once
/// The centre line of a route's main line, made from its segments: points every few metres,
/// with the distance along the line of each, so the builder can place anything "at" a distance.
#include <vector>

#include <glm/glm.hpp>

#include "content/RouteFile.h"

namespace content {

class RoutePath {
  public:
    /// Points at most `spacing` metres apart on curves; straights keep their two ends unless a
    /// gradient or the spacing of the rails asks for more.
    static RoutePath build(const glm::vec3& origin, double headingDegrees,
                           const std::vector<SegmentDef>& segments, double spacing = 2.0);

    const std::vector<glm::vec3>& points() const { return m_points; }
    const std::vector<double>& distances() const { return m_distances; }
    double length() const { return m_distances.empty() ? 0.0 : m_distances.back(); }

    /// The point at a distance along the line (clamped to the line).
    glm::vec3 positionAt(double distance) const;
    /// The unit direction of travel at a distance.
    glm::vec3 tangentAt(double distance) const;
    /// The unit vector to the right of the direction of travel, level with the ground.
    glm::vec3 rightAt(double distance) const;
    /// Heading in degrees at a distance (0 along +Z, 90 along +X).
    double headingAt(double distance) const;

  private:
    std::size_t segmentAt(double distance) const;
    std::vector<glm::vec3> m_points;
    std::vector<double> m_distances;
};

} // namespace content
