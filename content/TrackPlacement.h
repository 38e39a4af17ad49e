#pragma once
/// Placing things along a route's line: turns for a heading, trigger volumes lying along the
/// track between two distances, and plain solid boxes.
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace content {

class RoutePath;

/// The rotation that faces a heading (degrees; 0 along +Z, 90 along +X).
glm::quat headingRotation(double degrees);

/// A box trigger on the triggers' layer lying along the track from `from` to `to` metres, its
/// cross-section `crossSize` (width, height) standing on the rail head.
tl::GameObject* trackVolume(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                            const RoutePath& path, double from, double to, glm::vec2 crossSize);

/// An object with a solid box collider on `layer`: `centre` and full `size` in its own frame.
tl::GameObject* solidBox(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                         glm::vec3 centre, glm::vec3 size, int layer);

} // namespace content
