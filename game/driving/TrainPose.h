#pragma once
/// Where the player's train stands: its locomotive's body (the object the rails move), or the
/// train object itself when it has no body.
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

struct TrainPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The pose of `TrainSelfControll::instance`; nothing when there is no player's train.
std::optional<TrainPose> playerTrainPose();

} // namespace game
