#pragma once
/// A step towards a point, as the road vehicles and people that move on their own take it.
#include <glm/vec3.hpp>

namespace game {

/// Moves `position` towards `target` by at most `maxStep` metres without overshooting.
glm::vec3 moveTowards(const glm::vec3& position, const glm::vec3& target, float maxStep);

} // namespace game
