#pragma once
/// Scene-wide look: fog, ambient light, the sky and the sun's shadows, which the game
/// switches per level and weather.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/SkyMaterial.h"
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;

class RenderSettings : public EngineSystem {
  public:
    explicit RenderSettings(Engine&) {}

    enum class FogMode { Linear, Exponential, ExponentialSquared };

    bool fog = false;
    glm::vec4 fogColor{0.62f, 0.68f, 0.74f, 1.0f};
    /// Exponential fog: visibility falls as e^(−density × distance).
    float fogDensity = 0.002f;
    /// Exponential: e^(−density × d); squared: e^(−(density × d)²); linear: from
    /// fogStartDistance (clear) to fogEndDistance (all fog), metres from the camera.
    FogMode fogMode = FogMode::Exponential;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    /// Light that reaches every surface from all around, linear RGB (alpha unused).
    glm::vec4 ambientLight{0.45f, 0.47f, 0.52f, 1.0f};

    /// The sky behind everything; null clears to the drawing camera's clearColor instead.
    std::shared_ptr<SkyMaterial> skybox = SkyMaterial::make();

    /// Shadows of the main directional light, over `shadowDistance` metres in front of the
    /// camera (a larger area gives softer, blurrier shadows from the same map).
    bool shadows = true;
    float shadowDistance = 90.0f;
    /// 0 leaves shadowed surfaces as lit as the rest, 1 leaves them only the ambient light.
    float shadowStrength = 0.75f;
    /// Side of the shadow map in texels, 256..4096 (rounded to what the device allows).
    int shadowMapSize = 2048;

    /// The player's graphics settings, over what each scene asks (scenes leave them alone):
    /// shadows at all, the shadow map's side at most, and how far anything is drawn in metres
    /// (0: as far as the camera's far clip).
    bool allowShadows = true;
    int maxShadowMapSize = 4096;
    float drawDistance = 0.0f;
};

} // namespace tl
