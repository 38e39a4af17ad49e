#pragma once
/// The six planes of a view volume, for culling boxes before they are drawn.
#include <array>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace tl {

class Frustum {
  public:
    /// The volume a clip-space matrix (projection × view) keeps: −w ≤ x, y, z ≤ w.
    explicit Frustum(const glm::mat4& viewProjection);
    /// False only when the box lies wholly outside one plane (a box near a corner may pass).
    bool intersects(const Bounds& box) const;

  private:
    std::array<glm::vec4, 6> m_planes; // inside where dot(plane.xyz, p) + plane.w >= 0
};

} // namespace tl
