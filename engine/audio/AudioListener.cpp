/*
 * Reads the object's current position and right axis, normalised because panning uses its dot
 * product as a -1..1 value.
 */
#include "engine/audio/AudioListener.h"

#include "engine/scene/GameObject.h"

namespace tl {

ListenerPose AudioListener::pose() const {
    const Transform& t = transform();
    return ListenerPose{t.position(), glm::normalize(t.right())};
}

} // namespace tl
