/*
 * Enters a joint into the engine's physics world when enabled and takes it out when disabled,
 * provided it still has a world to leave.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/World.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"

namespace tl {

void Joint::onEnable() {
    engine().system<PhysicsWorld>().internals().addJoint(*this);
}

void Joint::onDisable() {
    if (m_world) m_world->removeJoint(*this);
}

void Joint::remapReferences(const CloneMap& map) {
    map.remap(connectedBody);
}

} // namespace tl
