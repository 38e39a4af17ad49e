/*
 * Finds the objects behind a collision or ray hit.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace tl {

GameObject& Collision::gameObject() const {
    return rigidbody ? rigidbody->gameObject() : collider->gameObject();
}

Transform& Collision::transform() const {
    return gameObject().transform();
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Needs a filled hit: unlike rigidbody(), it does not test collider for null before using it.
Transform& RaycastHit::transform() const {
    return collider->transform();
}

} // namespace tl
