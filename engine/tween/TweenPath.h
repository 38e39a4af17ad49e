#pragma once
/// The curve of a path tween: through every point of a list, in order, parameterised by the
/// distance travelled, so that a linear ease moves along it at constant speed.
///
/// CatmullRom (the default) is a uniform Catmull-Rom spline through the points; its ends are
/// extended by mirroring the second and second-to-last points, so the curve starts heading at
/// the second point and ends heading away from the second-to-last. Linear joins the points by
/// straight lines. Two points give the same straight line either way.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

enum class PathMode { CatmullRom, Linear };

class TweenPath {
  public:
    TweenPath() = default;
    explicit TweenPath(std::vector<glm::vec3> points, PathMode mode = PathMode::CatmullRom);

    const std::vector<glm::vec3>& points() const { return m_points; }
    PathMode mode() const { return m_mode; }
    float length() const { return m_length; }

    /// The point at a fraction of the length (clamped to [0, 1]). The points themselves lie
    /// exactly at their own fractions: pointAt(fractionOfPoint(i)) == points()[i].
    glm::vec3 pointAt(float fraction) const;
    /// The unit direction of travel at that fraction, or zero for a path without length.
    glm::vec3 tangentAt(float fraction) const;
    /// The fraction of the length at which the path passes points()[index].
    float fractionOfPoint(std::size_t index) const;

  private:
    struct Sample {
        float distance; // from the start of the path
        std::size_t segment;
        float u; // curve parameter within the segment, 0..1
    };
    struct Place {
        std::size_t segment;
        float u;
    };

    Place locate(float fraction) const;
    glm::vec3 evaluate(std::size_t segment, float u) const;
    glm::vec3 derivative(std::size_t segment, float u) const;
    glm::vec3 control(std::ptrdiff_t index) const;

    std::vector<glm::vec3> m_points;
    PathMode m_mode = PathMode::CatmullRom;
    std::vector<Sample> m_samples; // ascending distance; each segment's ends are samples
    std::vector<float> m_pointDistance;
    float m_length = 0.0f;
};

} // namespace tl
