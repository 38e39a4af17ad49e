/*
 * Measures how fast the rigid body on the same object moves. Without a body CurSpeed keeps its
 * last value.
 */
#include "game/driving/TrainSpeed.h"

#include <glm/glm.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace game {

void TrainSpeed::awake() {
    rb = gameObject().getComponent<tl::Rigidbody>();
}

void TrainSpeed::update() {
    // The length drops the direction: a velocity of (3, 0, 4) gives 5.
    if (tl::Rigidbody* body = rb.get()) CurSpeed = glm::length(body->velocity());
}

} // namespace game
