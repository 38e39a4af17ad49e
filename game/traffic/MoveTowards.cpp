/*
 * Steps a point along the straight line to a target.
 */
#include "game/traffic/MoveTowards.h"

#include <glm/geometric.hpp>

namespace game {

glm::vec3 moveTowards(const glm::vec3& position, const glm::vec3& target, float maxStep) {
    const glm::vec3 delta = target - position;
    const float distance = glm::length(delta);
    // The zero test matters only for a negative maxStep, where the division below would be by
    // zero.
    if (distance <= maxStep || distance == 0.0f) return target;
    return position + delta / distance * maxStep;
}

} // namespace game
