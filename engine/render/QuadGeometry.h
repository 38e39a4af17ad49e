#pragma once
/// Vertices of everything the renderer draws as flat quads: the screen interface, particles
/// and texts in the world. Built on the CPU each frame, drawn from one streaming buffer.
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace tl {

class Graphic;
class SpriteAtlas;
class Font;
class ParticleSystem;
class TextMesh;
class Texture;

/// How the quad shader colours a vertex's triangle.
enum class QuadMode : int {
    Sprite = 0, ///< the sprite atlas times the colour
    Text = 1,   ///< the font atlas's distance field, in the colour
    Flake = 2,  ///< a soft round dot
    Streak = 3, ///< a thin line fading to both ends
};

struct QuadVertex {
    glm::vec3 position; ///< screen pixels (z 0) or world metres
    glm::vec2 uv;
    glm::vec4 color;
    float mode; ///< a QuadMode
};

/// A stretch of interface vertices drawn with one picture instead of the sprite atlas.
struct QuadTextureRun {
    std::size_t first = 0; ///< index of the first vertex
    std::size_t count = 0; ///< vertices
    std::shared_ptr<Texture> texture;
};

/// Triangles (three vertices each) of the interface's graphics, back to front, in screen
/// pixels. Images with an unknown or empty sprite draw plain rectangles; texts draw nothing
/// without a font. Images with a texture of their own are listed in `textureRuns` (when
/// given; without it they draw as their sprite), in drawing order.
void buildInterface(const std::vector<Graphic*>& graphics, const SpriteAtlas& sprites, Font* font,
                    std::vector<QuadVertex>& out,
                    std::vector<QuadTextureRun>* textureRuns = nullptr);

/// Camera-facing particles of one system, in world metres.
void buildParticles(const ParticleSystem& system, const glm::vec3& cameraPosition,
                    const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                    std::vector<QuadVertex>& out);

/// A text placed in the world by its object; returns the box around it (world).
Bounds buildTextMesh(const TextMesh& text, Font& font, const glm::vec3& cameraPosition,
                     std::vector<QuadVertex>& out);

} // namespace tl
