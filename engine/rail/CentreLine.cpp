/*
 * Turns a list of points into a polyline with running lengths and a tangent at each sample, then
 * reads positions and directions off it by arc length. build() thins and resamples the points and
 * passes them to buildFromSamples(), which fills three parallel arrays with one entry per sample.
 * Queries clamp the distance, find the segment by binary search in m_lengths and blend between its
 * two ends. segmentAt() needs at least two samples, so its callers test empty() first.
 */
#include "engine/rail/CentreLine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Finite.h"

namespace tl {

namespace {

// One span of a centripetal Catmull-Rom curve between p1 and p2, at u in [0, 1].
glm::vec3 catmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float u) {
    // Knots are spaced by the square root of the distance. The floor keeps a step at about 0.001
    // or more, so the divisions below stay finite when an outer point falls on its neighbour:
    // points at 0, 1 and 3 on an axis extrapolate to 3*0 - 3*1 + 3 = 0, the first point itself.
    const auto knot = [](float t, const glm::vec3& a, const glm::vec3& b) {
        return t + std::sqrt(std::max(glm::distance(a, b), 1e-6f));
    };
    const float t0 = 0.0f;
    const float t1 = knot(t0, p0, p1);
    const float t2 = knot(t1, p1, p2);
    const float t3 = knot(t2, p2, p3);
    const float t = t1 + (t2 - t1) * u;
    // Three blends, then two, then one. At u = 0 the result is p1 and at u = 1 it is p2, so
    // neighbouring spans meet at the given points.
    const glm::vec3 a1 = (t1 - t) / (t1 - t0) * p0 + (t - t0) / (t1 - t0) * p1;
    const glm::vec3 a2 = (t2 - t) / (t2 - t1) * p1 + (t - t1) / (t2 - t1) * p2;
    const glm::vec3 a3 = (t3 - t) / (t3 - t2) * p2 + (t - t2) / (t3 - t2) * p3;
    const glm::vec3 b1 = (t2 - t) / (t2 - t0) * a1 + (t - t0) / (t2 - t0) * a2;
    const glm::vec3 b2 = (t3 - t) / (t3 - t1) * a2 + (t - t1) / (t3 - t1) * a3;
    return (t2 - t) / (t2 - t1) * b1 + (t - t1) / (t2 - t1) * b2;
}

} // namespace

std::string CentreLine::build(const std::vector<glm::vec3>& points, bool smooth) {
    m_samples.clear();
    m_lengths.clear();
    m_tangents.clear();
    std::vector<glm::vec3> distinct;
    for (const glm::vec3& p : points) {
        if (!isFinite(p)) return "a point of the centre line is not a number";
        if (distinct.empty() || glm::distance(distinct.back(), p) > 1e-4f) distinct.push_back(p);
    }
    if (distinct.size() < 2) return "a centre line needs at least two distinct points";

    std::vector<glm::vec3> samples;
    if (!smooth || distinct.size() == 2) {
        samples = distinct;
    } else {
        const std::size_t n = distinct.size();
        // Beyond the ends the curve goes on bending as it did through the last three points,
        // so an arc of a circle ends along the circle, not along its last chord.
        const glm::vec3 before = 3.0f * distinct[0] - 3.0f * distinct[1] + distinct[2];
        const glm::vec3 after = 3.0f * distinct[n - 1] - 3.0f * distinct[n - 2] + distinct[n - 3];
        samples.push_back(distinct[0]);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const glm::vec3& p0 = i == 0 ? before : distinct[i - 1];
            const glm::vec3& p3 = i + 2 < n ? distinct[i + 2] : after;
            const float chord = glm::distance(distinct[i], distinct[i + 1]);
            // A 1.2 m chord gives ceil(2.4) = 3 parts. Because of the cap, chords over 512 m are
            // sampled more coarsely.
            const int parts =
                std::clamp(static_cast<int>(std::ceil(chord / kSampleSpacing)), 1, 1024);
            for (int k = 1; k <= parts; ++k)
                samples.push_back(
                    catmullRom(p0, distinct[i], distinct[i + 1], p3, float(k) / float(parts)));
        }
    }

    return buildFromSamples(samples, smooth);
}

std::string CentreLine::buildFromSamples(const std::vector<glm::vec3>& samples, bool smooth) {
    m_samples.clear();
    m_lengths.clear();
    m_tangents.clear();
    for (const glm::vec3& p : samples) {
        if (!isFinite(p)) return "a point of the centre line is not a number";
        if (m_samples.empty() || glm::distance(m_samples.back(), p) > 1e-5f) m_samples.push_back(p);
    }
    if (m_samples.size() < 2) {
        m_samples.clear();
        return "a centre line needs at least two distinct points";
    }
    m_smooth = smooth;
    m_lengths.resize(m_samples.size());
    m_lengths[0] = 0.0f;
    for (std::size_t i = 1; i < m_samples.size(); ++i)
        m_lengths[i] = m_lengths[i - 1] + glm::distance(m_samples[i - 1], m_samples[i]);
    m_tangents.resize(m_samples.size());
    const std::size_t last = m_samples.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        // The direction between both neighbours, one-sided at the ends: at a right-angled corner
        // of equal segments it is the diagonal.
        const glm::vec3& from = m_samples[i == 0 ? 0 : i - 1];
        const glm::vec3& to = m_samples[i == last ? last : i + 1];
        m_tangents[i] = glm::normalize(to - from);
    }
    return {};
}

std::size_t CentreLine::segmentAt(float distance, float& fraction) const {
    const float d = std::clamp(distance, 0.0f, length());
    // With lengths 0, 2, 5 a distance of 2 gives segment 1 at fraction 0. The end, 5, would give
    // index 2, which starts no segment, so it is cut back to 1 at fraction 1.
    auto it = std::upper_bound(m_lengths.begin(), m_lengths.end(), d);
    std::size_t i =
        it == m_lengths.begin() ? 0 : static_cast<std::size_t>(it - m_lengths.begin()) - 1;
    i = std::min(i, m_samples.size() - 2);
    const float span = m_lengths[i + 1] - m_lengths[i];
    fraction = span > 0.0f ? std::clamp((d - m_lengths[i]) / span, 0.0f, 1.0f) : 0.0f;
    return i;
}

glm::vec3 CentreLine::positionAt(float distance) const {
    if (empty()) return glm::vec3(0.0f);
    float f = 0.0f;
    const std::size_t i = segmentAt(distance, f);
    return glm::mix(m_samples[i], m_samples[i + 1], f);
}

glm::vec3 CentreLine::tangentAt(float distance) const {
    if (empty()) return glm::vec3(0.0f, 0.0f, 1.0f);
    float f = 0.0f;
    const std::size_t i = segmentAt(distance, f);
    if (!m_smooth) return glm::normalize(m_samples[i + 1] - m_samples[i]);
    const glm::vec3 t = glm::mix(m_tangents[i], m_tangents[i + 1], f);
    // Opposed tangents can cancel out in the blend; the segment's own direction then avoids a
    // division by almost zero.
    const float len = glm::length(t);
    return len > 1e-6f ? t / len : glm::normalize(m_samples[i + 1] - m_samples[i]);
}

} // namespace tl
