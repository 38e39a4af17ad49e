/*
 * Builds timed camera paths and evaluates them at a moment. Both factories check the points and
 * normalize their rotations, then either take the given times or add them up from the measured
 * length of the curve. Sampling finds the segment by time and evaluates the same cubic that the
 * measuring used, so timing and motion agree.
 */
#include "engine/anim/CameraPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/base/Finite.h"

namespace tl {

namespace {

// Enough samples per segment that the summed chords are within a fraction of a percent of
// the arc for the gentle curves camera paths are made of.
constexpr int kLengthSamples = 32;
} // namespace

// Runs before the rotations are normalized, because a quaternion of nearly zero length has no
// direction to keep. Times are left unchecked here, since withSpeed overwrites them.
void CameraPath::checkPoints(const std::vector<CameraPathPoint>& points) {
    if (points.size() < 2)
        throw std::invalid_argument("CameraPath: a path needs at least two points");
    for (const CameraPathPoint& p : points)
        if (!isFinite(p.position) || !isFinite(p.rotation) || glm::length(p.rotation) < 1e-6f)
            throw std::invalid_argument(
                "CameraPath: every point needs a finite position and rotation");
}

CameraPath CameraPath::withTimes(std::vector<CameraPathPoint> points) {
    checkPoints(points);
    if (points.front().time != 0.0f)
        throw std::invalid_argument("CameraPath: the first point must be at time 0");
    // Strictly rising times keep the divisor in sample() above zero. The finite test comes first
    // because a NaN would pass the comparison.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!std::isfinite(points[i].time) || points[i].time <= points[i - 1].time)
            throw std::invalid_argument("CameraPath: point " + std::to_string(i) +
                                        " must come strictly after the one before");
    for (CameraPathPoint& p : points)
        p.rotation = glm::normalize(p.rotation);
    return CameraPath(std::move(points));
}

CameraPath CameraPath::withSpeed(std::vector<CameraPathPoint> points, float metresPerSecond) {
    checkPoints(points);
    if (!std::isfinite(metresPerSecond) || metresPerSecond <= 0.0f)
        throw std::invalid_argument("CameraPath: the speed must be positive");
    for (CameraPathPoint& p : points)
        p.rotation = glm::normalize(p.rotation);
    // The points move into the path before they are timed because curve() reads m_points. It uses
    // positions alone, so the unfinished times do no harm.
    CameraPath path(std::move(points));
    auto& pts = path.m_points;
    pts[0].time = 0.0f;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // Neighbours at one place could measure no length and so share a time, which would make
        // sample() divide by zero.
        if (pts[i].position == pts[i + 1].position)
            throw std::invalid_argument("CameraPath: points " + std::to_string(i) + " and " +
                                        std::to_string(i + 1) +
                                        " are at the same place, so no speed can time them");
        float length = 0.0f;
        glm::vec3 last = pts[i].position;
        // Sums straight chords between samples of the curve. At 2 metres per second, a segment
        // measuring 6 metres after a point at time 1 ends at 1 + 6 / 2 = 4 seconds.
        for (int s = 1; s <= kLengthSamples; ++s) {
            const glm::vec3 next = path.curve(i, static_cast<float>(s) / kLengthSamples);
            length += glm::length(next - last);
            last = next;
        }
        pts[i + 1].time = pts[i].time + length / metresPerSecond;
    }
    return path;
}

// Gives p1 at u = 0 and p2 at u = 1, and needs a point after i. With just two points, both made-up
// neighbours cancel the square and cubic terms, leaving the straight line p1 + (p2 - p1) * u.
glm::vec3 CameraPath::curve(std::size_t i, float u) const {
    const std::size_t n = m_points.size();
    const glm::vec3 p1 = m_points[i].position;
    const glm::vec3 p2 = m_points[i + 1].position;
    // Beyond the ends the curve continues the end segments' own direction, so it neither
    // slows into its first and last points nor swerves out of line there.
    const glm::vec3 p0 = i == 0 ? 2.0f * p1 - p2 : m_points[i - 1].position;
    const glm::vec3 p3 = i + 2 < n ? m_points[i + 2].position : 2.0f * p2 - p1;
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

CameraPose CameraPath::sample(float seconds) const {
    if (m_points.empty()) return {};
    // Written as a negation so that a NaN time also lands on the first point.
    if (!(seconds > 0.0f)) return {m_points.front().position, m_points.front().rotation};
    if (seconds >= duration()) return {m_points.back().position, m_points.back().rotation};
    // Finds the first point later than `seconds`; the early returns ensure there is one and that
    // it is not the first. With times 0, 2 and 5, second 3 finds index 2, so i = 1 and u = (3 - 2)
    // / (5 - 2) = 1/3.
    auto next = std::upper_bound(m_points.begin(), m_points.end(), seconds,
                                 [](float s, const CameraPathPoint& p) { return s < p.time; });
    const std::size_t i = static_cast<std::size_t>(next - m_points.begin()) - 1;
    const float u = (seconds - m_points[i].time) / (m_points[i + 1].time - m_points[i].time);
    glm::quat to = m_points[i + 1].rotation;
    // A quaternion and its negative are the same rotation; flipping the sign when the dot product
    // is negative takes the shorter turn.
    if (glm::dot(m_points[i].rotation, to) < 0.0f) to = -to;
    return {curve(i, u), glm::normalize(glm::slerp(m_points[i].rotation, to, u))};
}

} // namespace tl
