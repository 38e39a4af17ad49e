#pragma once
/// An authored camera path: points with rotations, each reached at a time. Positions follow a
/// Catmull-Rom curve through the points, starting and ending on the first and last; rotations turn
/// between neighbouring points by spherical interpolation. Times are given per point, or worked out
/// from the length of the curve at a constant speed.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tl {

struct CameraPathPoint {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Seconds from the start of the path (CameraPath::withTimes only).
    float time = 0.0f;
};

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class CameraPath {
  public:
    /// No points: nothing to play.
    CameraPath() = default;
    /// std::invalid_argument unless there are two points or more, the first at time 0 and each
    /// later one strictly after the one before, all values finite.
    static CameraPath withTimes(std::vector<CameraPathPoint> points);
    /// Times from the distance along the curve at `metresPerSecond` (> 0), replacing the
    /// points' own; std::invalid_argument for fewer than two points, a speed that is not
    /// positive, or two neighbouring points at the same place.
    static CameraPath withSpeed(std::vector<CameraPathPoint> points, float metresPerSecond);

    bool empty() const { return m_points.empty(); }
    const std::vector<CameraPathPoint>& points() const { return m_points; }
    /// Seconds from the first point to the last.
    float duration() const { return m_points.empty() ? 0.0f : m_points.back().time; }
    /// The pose `seconds` into the path, held at the ends.
    CameraPose sample(float seconds) const;

  private:
    explicit CameraPath(std::vector<CameraPathPoint> points) : m_points(std::move(points)) {}
    glm::vec3 curve(std::size_t segment, float u) const;
    static void checkPoints(const std::vector<CameraPathPoint>& points);

    std::vector<CameraPathPoint> m_points;
};

} // namespace tl
