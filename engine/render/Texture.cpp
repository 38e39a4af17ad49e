/*
 * Holds RGBA bytes in memory together with a version number that tells a renderer when its copy is
 * stale. The constructor, `setPixels` and `generate` share one size check, which runs before any
 * member changes, so a throw leaves an existing texture as it was.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <stdexcept>

namespace tl {

namespace {

constexpr int kMaxTextureSide = 8192;

void checkSize(int width, int height, std::size_t bytes) {
    if (width < 1 || height < 1 || width > kMaxTextureSide || height > kMaxTextureSide)
        throw std::invalid_argument("Texture: sides must be 1.." + std::to_string(kMaxTextureSide) +
                                    " pixels, not " + std::to_string(width) + " x " +
                                    std::to_string(height));
    if (bytes != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("Texture: " + std::to_string(bytes) + " bytes for " +
                                    std::to_string(width) + " x " + std::to_string(height) +
                                    " RGBA pixels");
}

std::uint8_t toByte(float v) {
    // Adding 0.5 before the cut rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 stays
    // 255.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) {
    checkSize(width, height, rgba.size());
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgba);
}

void Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    checkSize(width, height, rgba.size());
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgba);
    // Bumped after a successful replacement, even when the new pixels equal the old.
    ++m_version;
}

std::shared_ptr<Texture> Texture::generate(int width, int height,
                                           const std::function<glm::vec4(int, int)>& shade) {
    // Negative sides are raised to 0 so they do not wrap to huge sizes. The byte count always
    // matches here, so this call tests the sides, before anything is allocated.
    checkSize(width, height,
              static_cast<std::size_t>(std::max(width, 0)) *
                  static_cast<std::size_t>(std::max(height, 0)) * 4);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::vec4 c = shade(x, y);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int k = 0; k < 4; ++k)
                p[k] = toByte(c[k]);
        }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::solid(glm::vec4 color) {
    return generate(1, 1, [color](int, int) { return color; });
}

} // namespace tl
