#pragma once
/// How a surface looks: a colour, an optional texture with offset and scale, and whether it
/// is lit, blended or seen from both sides. Materials are shared (std::shared_ptr): a change
/// to one shows on every renderer that uses it, as the game's ambience expects when it
/// brightens a shared material or scrolls a texture.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace tl {

class Material {
  public:
    Material() = default;
    explicit Material(glm::vec4 color_) : color(color_) {}

    std::string name;
    /// Linear RGBA; alpha only matters for transparent materials.
    glm::vec4 color{1.0f};
    /// The main texture, multiplied with the colour; none draws the colour alone.
    std::shared_ptr<Texture> texture;
    /// Texture coordinates drawn = mesh uv × textureScale + textureOffset (so an offset of
    /// (-2, 0) shows the texture scrolled two widths to the left).
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};
    /// Alpha-blended, drawn after the opaque scene from far to near, casting no shadow.
    bool transparent = false;
    /// Ignores lights and shadows (signs, lamps, skies painted on geometry); still fogged.
    bool unlit = false;
    /// Both faces drawn (leaves, thin panels).
    bool doubleSided = false;
    /// Light of its own added after lighting (lit windows at night), linear RGB.
    glm::vec3 emission{0.0f};

    /// A new shared material, for the common one-liner.
    static std::shared_ptr<Material> make(glm::vec4 color, std::shared_ptr<Texture> texture = {});
};

} // namespace tl
