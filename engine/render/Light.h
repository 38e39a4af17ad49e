#pragma once
/// A light. Directional lights (the sun, the moon) shine along their object's forward axis
/// from infinitely far away; point lights shine from their object's position out to `range`;
/// spot lights shine along forward inside a cone (head lamps, platform lamps).
///
/// The brightest enabled directional light with `shadows` is the main light: it casts the
/// scene's shadows and places the sun's disc in the sky. Up to three more directional lights
/// and the eight point or spot lights nearest the camera light each frame.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace tl {

class Light : public Behaviour<Light> {
  public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Directional;
    /// Linear RGB(A), multiplied by the intensity.
    glm::vec4 color{1.0f};
    /// 0 gives no light; 1 is full strength; above 1 over-brightens.
    float intensity = 1.0f;
    /// Point and spot lights: metres at which the light has faded out.
    float range = 10.0f;
    /// Spot lights: the full opening of the cone, degrees.
    float spotAngle = 30.0f;
    /// Directional lights: whether it may be the main light that casts shadows.
    bool shadows = true;

    /// The direction the light travels (world), for directional and spot lights.
    glm::vec3 direction() const;

    Light() = default;
    Light(const Light& other);
    void onEnable() override;
    void onDisable() override;

  private:
    friend class RenderWorld;
    int m_slot = -1;
};

} // namespace tl
