/*
 * Builds a curve through a list of points and finds places on it by distance travelled. The
 * constructor walks each segment once and records running distance against segment and curve
 * parameter. locate() then searches that table to turn a fraction of the length into a place, and
 * evaluate() or derivative() work out the position or direction there from the neighbouring
 * points.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace tl {

namespace {
constexpr int kSamplesPerSegment = 24; // arc length error well under 0.1% for game paths
}

TweenPath::TweenPath(std::vector<glm::vec3> points, PathMode mode)
    : m_points(std::move(points)), m_mode(mode) {
    // An empty list leaves no samples and length 0. A single point gets the start sample but no
    // segment, so its length is 0 as well.
    if (m_points.empty()) return;
    m_pointDistance.push_back(0.0f);
    m_samples.push_back(Sample{0.0f, 0, 0.0f});
    // On a straight segment distance grows evenly with u, so its end is the only sample needed.
    const int steps = m_mode == PathMode::Linear ? 1 : kSamplesPerSegment;
    float distance = 0.0f;
    for (std::size_t s = 0; s + 1 < m_points.size(); ++s) {
        glm::vec3 previous = m_points[s];
        for (int k = 1; k <= steps; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(steps);
            const glm::vec3 p = k == steps ? m_points[s + 1] : evaluate(s, u);
            distance += glm::length(p - previous);
            previous = p;
            m_samples.push_back(Sample{distance, s, u});
        }
        m_pointDistance.push_back(distance);
    }
    m_length = distance;
}

// Indices -1 and n stand for the mirrored end points: with x = 2 and 5 first, index -1 gives 2 * 2
// - 5 = -1. Needs at least two points, which is why evaluate() and derivative() handle a single
// one first.
glm::vec3 TweenPath::control(std::ptrdiff_t index) const {
    const auto n = static_cast<std::ptrdiff_t>(m_points.size());
    if (index < 0) return 2.0f * m_points[0] - m_points[1];
    if (index >= n) return 2.0f * m_points[n - 1] - m_points[n - 2];
    return m_points[index];
}

glm::vec3 TweenPath::evaluate(std::size_t segment, float u) const {
    if (m_points.size() == 1) return m_points[0];
    const auto i = static_cast<std::ptrdiff_t>(segment);
    const glm::vec3 p1 = control(i), p2 = control(i + 1);
    if (m_mode == PathMode::Linear) return p1 + (p2 - p1) * u;
    const glm::vec3 p0 = control(i - 1), p3 = control(i + 2);
    const float u2 = u * u, u3 = u2 * u;
    // At u = 0 this reduces to p1 and at u = 1 to p2; p0 and p3 only bend the curve between them.
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

glm::vec3 TweenPath::derivative(std::size_t segment, float u) const {
    if (m_points.size() == 1) return glm::vec3(0.0f);
    const auto i = static_cast<std::ptrdiff_t>(segment);
    const glm::vec3 p1 = control(i), p2 = control(i + 1);
    if (m_mode == PathMode::Linear) return p2 - p1;
    const glm::vec3 p0 = control(i - 1), p3 = control(i + 2);
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u +
                   3.0f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u * u);
}

// For a Linear path with segments of length 3 and 1, fraction 0.875 is distance 3.5, which lies
// halfway between the samples at 3 and 4: segment 1, u = 0.5. The search starts at the second
// sample so that the one before it always exists.
TweenPath::Place TweenPath::locate(float fraction) const {
    if (m_samples.size() < 2) return {0, 0.0f};
    const float d = std::clamp(fraction, 0.0f, 1.0f) * m_length;
    auto it = std::lower_bound(m_samples.begin() + 1, m_samples.end(), d,
                               [](const Sample& s, float value) { return s.distance < value; });
    if (it == m_samples.end()) --it;
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    // When the sample before belongs to the previous segment, it is that segment's end, which is u
    // = 0 in this one.
    const float u0 = a.segment == b.segment ? a.u : 0.0f;
    const float span = b.distance - a.distance;
    // Repeated points give samples at equal distance; the later one is taken rather than dividing
    // by zero.
    const float w = span > 0.0f ? (d - a.distance) / span : 1.0f;
    return {b.segment, u0 + (b.u - u0) * std::clamp(w, 0.0f, 1.0f)};
}

glm::vec3 TweenPath::pointAt(float fraction) const {
    if (m_points.empty()) return glm::vec3(0.0f);
    const Place p = locate(fraction);
    // Exact at the points, whatever the rounding of the sampled table.
    if (p.u <= 0.0f) return m_points[p.segment];
    if (p.u >= 1.0f) return m_points[std::min(p.segment + 1, m_points.size() - 1)];
    return evaluate(p.segment, p.u);
}

glm::vec3 TweenPath::tangentAt(float fraction) const {
    if (m_length <= 0.0f) return glm::vec3(0.0f);
    const Place p = locate(fraction);
    glm::vec3 d = derivative(p.segment, p.u);
    // Where the derivative vanishes, the straight line between the segment's ends gives the
    // direction. The index is in range because a path with length has at least two points.
    if (glm::dot(d, d) < 1e-12f) d = m_points[p.segment + 1] - m_points[p.segment];
    if (glm::dot(d, d) < 1e-12f) return glm::vec3(0.0f);
    return glm::normalize(d);
}

// Past the last point the answer is 1. On a path without length the first point is at 0 and the
// others at 1.
float TweenPath::fractionOfPoint(std::size_t index) const {
    if (m_length <= 0.0f || index >= m_pointDistance.size()) return index == 0 ? 0.0f : 1.0f;
    return m_pointDistance[index] / m_length;
}

} // namespace tl
