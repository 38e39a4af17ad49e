#pragma once
/// Scene-wide look: fog and ambient light, which the game switches per level and weather.
#include <glm/glm.hpp>

#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;

class RenderSettings : public EngineSystem {
public:
    explicit RenderSettings(Engine&) {}
    bool fog = false;
    glm::vec4 fogColor{0.62f, 0.68f, 0.74f, 1.0f};
    /// Exponential fog: visibility falls as e^(−density × distance).
    float fogDensity = 0.002f;
    glm::vec4 ambientLight{0.45f, 0.47f, 0.52f, 1.0f};
};

} // namespace tl
