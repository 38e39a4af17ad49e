#pragma once
/// Where the player's train stands: its locomotive's body (the object the rails move), or the
/// train object itself when it has no body; and each of its cars.
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tl {
class GameObject;
}

namespace game {

struct TrainPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The pose of `TrainSelfControll::instance`; nothing when there is no player's train.
std::optional<TrainPose> playerTrainPose();

/// The bodies of the player's train that carry a car (the locomotive, then its coaches front to
/// back; its wheels left out), as its rails hold them; empty when there is no player's train.
std::vector<const tl::GameObject*> playerTrainCars();

} // namespace game
