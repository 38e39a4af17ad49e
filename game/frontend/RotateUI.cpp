/*
 * Turns its object by `speed` every update, unscaled by frame time.
 */
#include "game/frontend/RotateUI.h"

#include "engine/scene/Transform.h"

namespace game {

void RotateUI::update() {
    transform().rotate(glm::vec3(0.0f, 0.0f, speed), tl::Space::Self);
}

} // namespace game
