/*
 * Writes a tiny PNG to the temporary directory, loads it back as a texture and checks row order,
 * pixel values and sampling settings. It then feeds oversized, unreadable, truncated, empty and
 * absent input to the decoder and the loader, expecting no texture and a message that tells the
 * reason.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/platform/Screenshot.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

/// A 3 × 2 picture written as a PNG: red, green, blue on the top row, greys below.
struct PictureFile {
    // The process id keeps test processes running side by side from overwriting or deleting each
    // other's picture. Two of these objects alive in one process would share the same path.
    fs::path path = fs::temp_directory_path() / ("tl-image-" + std::to_string(::getpid()) + ".png");
    PictureFile() {
        tl::PixelImage image;
        image.width = 3;
        image.height = 2;
        image.rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,
                      10,  10, 10, 255, 20, 20,  20, 255, 30, 30, 30,  255};
        std::string error;
        // A constructor cannot use the fatal ASSERT macros, which need a function returning void,
        // so a failed write is recorded this way.
        if (!tl::writePng(image, path.string(), error)) ADD_FAILURE() << error;
    }
    ~PictureFile() { fs::remove(path); }
    std::vector<std::uint8_t> bytes() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

glm::u8vec4 pixel(const tl::Texture& t, int x, int y) {
    // Pixels are stored row by row, four bytes each: in a picture 3 wide, pixel (0, 1) starts at
    // byte (1 × 3 + 0) × 4 = 12.
    const auto* p = t.pixels().data() + (static_cast<std::size_t>(y) * t.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(ImageFile, LoadsAPictureWithTheBottomRowFirst) {
    PictureFile file;
    std::string error;
    // The limit of 6 is exactly 3 × 2 pixels, so it is inclusive; a limit of 5 is refused in the
    // next test.
    auto texture = tl::loadImageFile(file.path.string(), 6, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(pixel(*texture, 0, 1), glm::u8vec4(255, 0, 0, 255)); // top-left stays top-left
    EXPECT_EQ(pixel(*texture, 2, 1), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(pixel(*texture, 1, 0), glm::u8vec4(20, 20, 20, 255));
    EXPECT_FALSE(texture->mipmaps);
    EXPECT_EQ(texture->wrap, tl::Texture::Wrap::Clamp);
}

TEST(ImageFile, RefusesBadPicturesWithAReason) {
    PictureFile file;
    const std::vector<std::uint8_t> png = file.bytes();
    ASSERT_FALSE(png.empty());
    const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    // The first half still begins like a PNG, so it fails later than the garbage does and gives a
    // different reason.
    const std::vector<std::uint8_t> cut(png.begin(), png.begin() + png.size() / 2);
    struct Case {
        const char* what;
        const std::vector<std::uint8_t>* data;
        std::size_t maxPixels;
        const char* reason;
    } cases[] = {
        {"over the pixel limit", &png, 5, "more than the 5 allowed"},
        {"not a picture", &garbage, 100, "cannot be read"},
        {"cut short", &cut, 100, "cannot be decoded"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(tl::decodeImage(c.data->data(), c.data->size(), c.maxPixels, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(tl::decodeImage(nullptr, 0, 100, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(tl::loadImageFile("/nonexistent/picture.png", 100, error));
    EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos) << error;
}

} // namespace
