#pragma once
/// Pictures from files or downloads (PNG, JPEG and the other formats stb_image reads) made into
/// textures for the interface.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tl {

class Texture;

/// Decodes an encoded picture into an RGBA texture (bottom row first, no mipmaps, clamped,
/// linear). The size is read from the header before any pixel is decoded, so a picture over
/// `maxPixels` (width × height) costs nothing. Null, with the reason in `error`, for an
/// empty, unreadable or too-large picture.
std::shared_ptr<Texture> decodeImage(const std::uint8_t* data, std::size_t size,
                                     std::size_t maxPixels, std::string& error);

/// Reads and decodes a picture file; null with the reason (naming the file) in `error`.
std::shared_ptr<Texture> loadImageFile(const std::string& path, std::size_t maxPixels,
                                       std::string& error);

} // namespace tl
