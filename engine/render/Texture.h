#pragma once
/// An RGBA image the game makes in code (stripes, noise, a sprite sheet) for materials to
/// show. Row 0 is the bottom of the image (texture coordinate v = 0).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

class Texture {
  public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Repeat, Clamp };

    /// `rgba` holds width × height × 4 bytes, bottom row first. std::invalid_argument unless
    /// both sizes are in 1..8192 and the pixel count matches.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    /// An image whose pixel (x, y) is `shade(x, y)`, each channel 0..1 (clamped).
    static std::shared_ptr<Texture> generate(int width, int height,
                                             const std::function<glm::vec4(int x, int y)>& shade);
    /// A one-colour image.
    static std::shared_ptr<Texture> solid(glm::vec4 color);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    /// Replaces the pixels (the same size rule as the constructor); the GPU copy follows.
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);

    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Repeat;
    /// Mipmaps for textures seen at a distance (ballast, grass); off for interface images.
    bool mipmaps = true;
    std::string name;

    /// Grows with each change of the pixels; the renderer re-uploads when it differs.
    std::uint64_t version() const { return m_version; }

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_version = 1;
};

} // namespace tl
