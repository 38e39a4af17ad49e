/*
 * Turns encoded picture bytes, from memory or from a file, into a texture ready for use. The file
 * loader only gathers the bytes and hands them to the decoder, which checks the size in the
 * header, decodes to RGBA, flips the rows and builds the texture. Failures come back as null with
 * a reason in the error string, to which the loader adds the path.
 */
#include "engine/render/ImageFile.h"

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include <stb_image.h>

#include "engine/render/Texture.h"

namespace tl {

namespace {

// Lets unique_ptr release stb's pixels with stb's own function on each way out of the decoder.
struct StbPixels {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

} // namespace

std::shared_ptr<Texture> decodeImage(const std::uint8_t* data, std::size_t size,
                                     std::size_t maxPixels, std::string& error) {
    if (!data || size == 0) {
        error = "the picture is empty";
        return nullptr;
    }
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (size > static_cast<std::size_t>(INT_MAX)) {
        error = "the picture is too large to read";
        return nullptr;
    }
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("the picture cannot be read: ") + stbi_failure_reason();
        return nullptr;
    }
    // Widening before the multiplication keeps the product from overflowing int, as 50000 x 50000
    // would.
    if (width <= 0 || height <= 0 ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > maxPixels) {
        error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than the " + std::to_string(maxPixels) + " allowed";
        return nullptr;
    }
    // The final 4 makes stb expand each picture to RGBA, whatever channel count it reports, so the
    // row size below holds.
    std::unique_ptr<stbi_uc, StbPixels> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4));
    if (!pixels) {
        error = std::string("the picture cannot be decoded: ") + stbi_failure_reason();
        return nullptr;
    }
    // stb_image hands rows top first; textures keep the bottom row first.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(height));
    // With a height of 3, source rows 0, 1, 2 go to rows 2, 1, 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + row * static_cast<std::size_t>(height - 1 - y),
                    pixels.get() + row * static_cast<std::size_t>(y), row);
    // A std::invalid_argument from building the texture becomes an ordinary error, like the other
    // failures.
    try {
        auto texture = std::make_shared<Texture>(width, height, std::move(rgba));
        texture->mipmaps = false;
        texture->wrap = Texture::Wrap::Clamp;
        texture->filter = Texture::Filter::Linear;
        return texture;
    } catch (const std::invalid_argument& e) {
        error = std::string("the picture cannot be used: ") + e.what();
        return nullptr;
    }
}

std::shared_ptr<Texture> loadImageFile(const std::string& path, std::size_t maxPixels,
                                       std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": the file cannot be opened";
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": the file cannot be read";
        return nullptr;
    }
    auto texture = decodeImage(bytes.data(), bytes.size(), maxPixels, error);
    if (!texture) {
        error = path + ": " + error;
        return nullptr;
    }
    texture->name = path;
    return texture;
}

} // namespace tl
