#include "content/models/Landform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/base/Random.h"

namespace content::models {

namespace {

constexpr float kCell = 40.0f;       // metres per side of the line's lookup cells
constexpr int kSearch = 3;           // cells searched each way (≥ kHillsFrom / kCell)
constexpr float kCoarseStep = 40.0f; // metres between the points searched beyond the cells
constexpr float kFarCell = 200.0f;   // metres per side of the coarse points' cells

// −1 when p lies left of the way from a to b, +1 when right (the line's own sense of right).
int sideOf(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a, ap = p - a;
    return ab.y * ap.x - ab.x * ap.y >= 0.0f ? 1 : -1;
}

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float& t) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    t = len2 > 0.0f ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

} // namespace

std::vector<glm::vec3> resample(const std::vector<glm::vec3>& points, float step) {
    std::vector<glm::vec3> out;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float len = glm::length(points[i + 1] - points[i]);
        const int parts = std::max(1, static_cast<int>(std::ceil(len / step)));
        for (int k = 0; k < parts; ++k)
            out.push_back(glm::mix(points[i], points[i + 1],
                                   static_cast<float>(k) / static_cast<float>(parts)));
    }
    if (!points.empty()) out.push_back(points.back());
    return out;
}

Landform::Landform(const std::vector<glm::vec3>& centreLine, std::uint32_t seed, LandShape shape,
                   const std::vector<std::vector<glm::vec3>>& beds)
    : m_shape(shape) {
    if (centreLine.size() < 2)
        throw std::invalid_argument("a landform needs a line of two points or more");
    for (const std::vector<glm::vec3>& line : beds) {
        if (line.size() < 2)
            throw std::invalid_argument("a bed needs a line of two points or more");
        Bed bed{{},
                glm::vec2(std::numeric_limits<float>::max()),
                glm::vec2(std::numeric_limits<float>::lowest())};
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i + 1 < line.size()) bed.segments.push_back({line[i], line[i + 1]});
            bed.lo = glm::min(bed.lo, glm::vec2(line[i].x, line[i].z) - kHillsFrom);
            bed.hi = glm::max(bed.hi, glm::vec2(line[i].x, line[i].z) + kHillsFrom);
        }
        m_beds.push_back(std::move(bed));
    }
    m_line = resample(centreLine, 10.0f);
    m_coarse = resample(centreLine, kCoarseStep);
    float lowest = std::numeric_limits<float>::max();
    for (const glm::vec3& p : m_line)
        lowest = std::min(lowest, p.y);
    // Low enough that no part of the flat bed beside the line is ever awash.
    m_seaLevel = lowest - kGroundBelowRail - 2.5f;
    tl::Random random(seed);
    for (float& p : m_phase)
        p = random.range(0.0f, 6.2831853f);

    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : m_line) {
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    m_origin = lo - glm::vec2(kCell);
    m_cells = glm::ivec2((hi - m_origin) / kCell) + 2;
    m_grid.resize(static_cast<std::size_t>(m_cells.x * m_cells.y));
    for (std::uint32_t i = 0; i + 1 < m_line.size(); ++i) {
        const glm::ivec2 a = cellOf(m_line[i].x, m_line[i].z),
                         b = cellOf(m_line[i + 1].x, m_line[i + 1].z);
        for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
            for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
                m_grid[static_cast<std::size_t>(y * m_cells.x + x)].push_back(i);
    }

    glm::vec2 farLo(std::numeric_limits<float>::max()), farHi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& q : m_coarse) {
        farLo = glm::min(farLo, glm::vec2(q.x, q.z));
        farHi = glm::max(farHi, glm::vec2(q.x, q.z));
    }
    m_farOrigin = farLo;
    m_farCells = glm::ivec2((farHi - farLo) / kFarCell) + 1;
    m_farGrid.resize(static_cast<std::size_t>(m_farCells.x * m_farCells.y));
    for (std::uint32_t i = 0; i < m_coarse.size(); ++i) {
        const glm::ivec2 c = glm::clamp(
            glm::ivec2((glm::vec2(m_coarse[i].x, m_coarse[i].z) - m_farOrigin) / kFarCell),
            glm::ivec2(0), m_farCells - 1);
        m_farGrid[static_cast<std::size_t>(c.y * m_farCells.x + c.x)].push_back(i);
    }
}

Landform::CoarsePoint Landform::nearestCoarse(glm::vec2 p, float within) const {
    // Rings of cells around p's cell (which may lie outside the grid). A point k rings out is
    // at least (k - 1) cells away, so once the nearest found is closer than that, or nothing
    // found can be closer than `within`, no further ring can hold a point that is as close.
    // Of equals, the first in the line's order wins, as a scan of them all would take it.
    CoarsePoint best;
    const glm::vec2 at = glm::floor((p - m_farOrigin) / kFarCell);
    const glm::ivec2 c(static_cast<int>(std::clamp(at.x, -1e6f, 1e6f)),
                       static_cast<int>(std::clamp(at.y, -1e6f, 1e6f)));
    const glm::ivec2 gap = glm::max(glm::max(-c, c - (m_farCells - 1)), glm::ivec2(0));
    const int maxRing = std::max({std::abs(c.x), std::abs(c.y), std::abs(c.x - m_farCells.x),
                                  std::abs(c.y - m_farCells.y)}) +
                        1;
    for (int ring = std::max(gap.x, gap.y); ring <= maxRing; ++ring) {
        // (less a metre for the rounding of cell indices)
        const float beyond = static_cast<float>(ring - 1) * kFarCell - 1.0f;
        if (beyond > best.distance || beyond >= within) break;
        for (int y = c.y - ring; y <= c.y + ring; ++y) {
            if (y < 0 || y >= m_farCells.y) continue;
            const bool edgeRow = y == c.y - ring || y == c.y + ring;
            for (int x = c.x - ring; x <= c.x + ring; x += edgeRow ? 1 : 2 * ring) {
                if (x >= 0 && x < m_farCells.x)
                    for (std::uint32_t i :
                         m_farGrid[static_cast<std::size_t>(y * m_farCells.x + x)]) {
                        const float d = glm::length(p - glm::vec2(m_coarse[i].x, m_coarse[i].z));
                        if (d < best.distance || (d == best.distance && i < best.index))
                            best = {d, i};
                    }
                if (ring == 0) break;
            }
        }
    }
    return best;
}

glm::ivec2 Landform::cellOf(float x, float z) const {
    const glm::ivec2 c((glm::vec2(x, z) - m_origin) / kCell);
    return glm::clamp(c, glm::ivec2(0), m_cells - 1);
}

Landform::Nearest Landform::nearest(float x, float z) const {
    const glm::vec2 p(x, z);
    Nearest best{std::numeric_limits<float>::max(), m_line.front().y, 1};
    const glm::ivec2 c((p - m_origin) / kCell);
    for (int y = c.y - kSearch; y <= c.y + kSearch; ++y)
        for (int cx = c.x - kSearch; cx <= c.x + kSearch; ++cx) {
            if (cx < 0 || y < 0 || cx >= m_cells.x || y >= m_cells.y) continue;
            for (std::uint32_t i : m_grid[static_cast<std::size_t>(y * m_cells.x + cx)]) {
                float t = 0.0f;
                const float d = distanceToSegment(p, {m_line[i].x, m_line[i].z},
                                                  {m_line[i + 1].x, m_line[i + 1].z}, t);
                if (d < best.distance)
                    best = {
                        d, glm::mix(m_line[i].y, m_line[i + 1].y, t),
                        sideOf(p, {m_line[i].x, m_line[i].z}, {m_line[i + 1].x, m_line[i + 1].z})};
            }
        }
    if (best.distance <= kCell * kSearch) return best;
    // Far from the line only the rough distance and height matter: the nearest coarse point,
    // the first of equals as a scan of them all would take.
    const CoarsePoint coarse = nearestCoarse(p, best.distance);
    if (!(coarse.distance < best.distance)) return best;
    const std::uint32_t i = coarse.index;
    const glm::vec3& a = m_coarse[i + 1 < m_coarse.size() ? i : i - 1];
    const glm::vec3& b = m_coarse[i + 1 < m_coarse.size() ? i + 1 : i];
    return {coarse.distance, m_coarse[i].y, sideOf(p, {a.x, a.z}, {b.x, b.z})};
}

float Landform::hills(float x, float z) const {
    // A few crossed waves of different lengths: rolling, never repeating within a level.
    const float a = std::sin(x * 0.0061f + m_phase[0]) * std::cos(z * 0.0053f + m_phase[1]);
    const float b =
        std::sin((x + z) * 0.0137f + m_phase[2]) * std::cos((x - z) * 0.0109f + m_phase[3]);
    const float c = std::sin(x * 0.031f + m_phase[4]) * std::sin(z * 0.027f + m_phase[5]);
    return m_shape.hills * (26.0f * (0.5f + 0.5f * a) + 9.0f * (0.5f + 0.5f * b) + 2.5f * c);
}

float Landform::distanceToLine(float x, float z) const {
    return sample(x, z).distance;
}

float Landform::heightAt(float x, float z) const {
    return sample(x, z).height;
}

Landform::Sample Landform::sample(float x, float z) const {
    Sample s = lineSample(x, z);
    // A bed flattens whatever the main line's land would be there, fading out where the hills
    // take over, so the land stays whole (no cliff where the two meet, a causeway over water).
    for (const Bed& bed : m_beds) {
        if (x < bed.lo.x || z < bed.lo.y || x > bed.hi.x || z > bed.hi.y) continue;
        float nearest = std::numeric_limits<float>::max(), rail = 0.0f;
        for (const BedSegment& g : bed.segments) {
            float t = 0.0f;
            const float d = distanceToSegment({x, z}, {g.a.x, g.a.z}, {g.b.x, g.b.z}, t);
            if (d < nearest) {
                nearest = d;
                rail = glm::mix(g.a.y, g.b.y, t);
            }
        }
        s.distance = std::min(s.distance, nearest);
        const float u = glm::clamp((nearest - kFlatWidth) / (kHillsFrom - kFlatWidth), 0.0f, 1.0f);
        const float flat = 1.0f - u * u * (3.0f - 2.0f * u);
        s.height = glm::mix(s.height, rail - kGroundBelowRail, flat);
    }
    return s;
}

Landform::Sample Landform::lineSample(float x, float z) const {
    const Nearest n = nearest(x, z);
    const float ground = n.railHeight - kGroundBelowRail;
    const float t = glm::clamp((n.distance - kFlatWidth) / (kHillsFrom - kFlatWidth), 0.0f, 1.0f);
    const float rise = t * t * (3.0f - 2.0f * t);
    const float land = ground + rise * hills(x, z) * std::min(1.0f, 0.4f + n.distance / 400.0f);
    if (n.side != m_shape.seaSide || m_shape.seaSide == 0) return {land, n.distance};
    // The shore: the bed's edge falls away to a sea floor a few metres under the water.
    const float s =
        glm::clamp((n.distance - kFlatWidth - kShoreFrom) / (kShoreTo - kShoreFrom), 0.0f, 1.0f);
    const float fall = s * s * (3.0f - 2.0f * s);
    const float beach = glm::clamp((n.distance - kFlatWidth) / kShoreFrom, 0.0f, 1.0f);
    const float bank = glm::mix(ground, ground - 1.2f, beach);
    return {glm::mix(bank, m_seaLevel - 4.0f, fall), n.distance};
}

glm::vec3 Landform::directionAt(std::size_t index) const {
    const std::size_t i = std::min(index, m_line.size() - 2);
    glm::vec3 d = m_line[i + 1] - m_line[i];
    d.y = 0.0f;
    const float len = glm::length(d);
    return len > 0.0f ? d / len : glm::vec3(0, 0, 1);
}

} // namespace content::models
