/*
 * Lists a light with the RenderWorld system while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Engine.h"

namespace tl {

// m_slot is left out, so a copy starts at -1 instead of sharing the original's slot.
Light::Light(const Light& other)
    : Behaviour<Light>(other), type(other.type), color(other.color), intensity(other.intensity),
      range(other.range), spotAngle(other.spotAngle), shadows(other.shadows) {}

glm::vec3 Light::direction() const {
    return transform().forward();
}

void Light::onEnable() {
    engine().system<RenderWorld>().add(*this);
}

void Light::onDisable() {
    engine().system<RenderWorld>().remove(*this);
}

} // namespace tl
