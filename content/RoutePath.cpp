/*
 * Turns a chain of straight and curved segments into a polyline and answers questions about a
 * distance along it. build() fills two parallel arrays, the points and the running distance of
 * each; the lookups find the chord that holds a distance and read from it. Position is blended
 * between the chord's ends, while direction is constant within a chord and steps at its ends.
 */
#include "content/RoutePath.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
constexpr double kPi = 3.14159265358979323846;
glm::dvec3 headingVector(double degrees) {
    const double r = degrees * kPi / 180.0;
    return {std::sin(r), 0.0, std::cos(r)};
}
} // namespace

RoutePath RoutePath::build(const glm::vec3& origin, double heading,
                           const std::vector<SegmentDef>& segments, double spacing) {
    RoutePath path;
    glm::dvec3 at(origin);
    double travelled = 0.0;
    path.m_points.push_back(origin);
    path.m_distances.push_back(0.0);
    for (const SegmentDef& s : segments) {
        const bool curve = s.radius > 0.0;
        // A 50 m curve at spacing 2 gets 25 steps, a 50 m straight ceil(50 / 20) = 3. The minimum
        // of 1 keeps a zero length from dividing by zero below.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(s.length / (curve ? spacing : 10.0 * spacing))));
        const double stepLength = s.length / steps;
        const double turnPerStep = curve ? s.angle / steps : 0.0;
        const double risePerStep = stepLength * s.grade / 100.0;
        for (int i = 0; i < steps; ++i) {
            // A chord of the arc: its direction is the heading halfway through the turn.
            const double chordHeading = heading + turnPerStep / 2.0;
            // Chord of an arc is 2r·sin(turn / 2); pi / 360 halves the angle and converts it to
            // radians. Radius 100 turning 90 degrees in one step gives 141.4. The sign of the turn
            // is carried by chordHeading, hence the abs.
            const double chord =
                curve ? 2.0 * s.radius * std::sin(std::abs(turnPerStep) * kPi / 360.0) : stepLength;
            const glm::dvec3 flat = headingVector(chordHeading) * chord;
            at += glm::dvec3(flat.x, risePerStep, flat.z);
            heading += turnPerStep;
            // Counts the segment's stated length, not the shorter chord, so distances agree with
            // the route file.
            travelled += stepLength;
            path.m_points.emplace_back(at);
            path.m_distances.push_back(travelled);
        }
    }
    return path;
}

// Index of the point ending the chord that holds the distance, kept within 1 to size - 1 so that i
// - 1 is valid; callers make sure there are two points. With distances 0, 2, 4, a distance of 2
// gives 2, and 4 runs past the end and is brought back to 2.
std::size_t RoutePath::segmentAt(double distance) const {
    auto it = std::upper_bound(m_distances.begin(), m_distances.end(), distance);
    std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - m_distances.begin()));
    return std::min(i, m_distances.size() - 1);
}

glm::vec3 RoutePath::positionAt(double distance) const {
    if (m_points.size() < 2) return m_points.empty() ? glm::vec3(0.0f) : m_points[0];
    distance = std::clamp(distance, 0.0, length());
    const std::size_t i = segmentAt(distance);
    const double span = m_distances[i] - m_distances[i - 1];
    const float t = span > 0.0 ? static_cast<float>((distance - m_distances[i - 1]) / span) : 0.0f;
    return glm::mix(m_points[i - 1], m_points[i], t);
}

glm::vec3 RoutePath::tangentAt(double distance) const {
    if (m_points.size() < 2) return {0, 0, 1};
    const std::size_t i = segmentAt(std::clamp(distance, 0.0, length()));
    return glm::normalize(m_points[i] - m_points[i - 1]);
}

glm::vec3 RoutePath::rightAt(double distance) const {
    const glm::vec3 t = tangentAt(distance);
    const glm::vec3 flat = glm::length(glm::vec2(t.x, t.z)) > 1e-6f
                               ? glm::normalize(glm::vec3(t.x, 0, t.z))
                               : glm::vec3(0, 0, 1);
    // Travel along +Z (0, 0, 1) gives (1, 0, 0), the side a positive angle turns to.
    return {flat.z, 0.0f, -flat.x};
}

double RoutePath::headingAt(double distance) const {
    const glm::vec3 t = tangentAt(distance);
    // Inverse of headingVector(), but within -180 to 180: a heading of 270 reads back as -90.
    return std::atan2(t.x, t.z) * 180.0 / kPi;
}

} // namespace content
