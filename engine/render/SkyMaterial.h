#pragma once
/// The sky drawn behind everything: a vertical gradient from the ground below the horizon,
/// through the horizon, to the zenith, with the sun's disc where the main light comes from.
/// A level keeps one per weather look and puts the chosen one on RenderSettings.
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace tl {

struct SkyMaterial {
    std::string name;
    /// Linear RGB(A) at the zenith, at the horizon and straight down.
    glm::vec4 topColor{0.25f, 0.47f, 0.82f, 1.0f};
    glm::vec4 horizonColor{0.72f, 0.82f, 0.92f, 1.0f};
    glm::vec4 bottomColor{0.42f, 0.42f, 0.40f, 1.0f};
    /// How quickly the horizon colour gives way to the zenith colour: the blend is
    /// elevation^(1/exponent), so a larger exponent keeps more of the top colour low down.
    float exponent = 1.6f;
    /// The sun's disc, drawn around the direction the main directional light comes from.
    bool sunDisc = true;
    glm::vec4 sunColor{1.0f, 0.96f, 0.84f, 1.0f};
    /// Angular radius of the disc, degrees; a glow three times as wide fades around it.
    float sunSize = 1.6f;

    static std::shared_ptr<SkyMaterial> make() { return std::make_shared<SkyMaterial>(); }
};

} // namespace tl
