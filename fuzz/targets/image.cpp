// A picture, as a level picture file or a remote advertisement image.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    (void)tl::decodeImage(data, size, 1u << 20, error);
    return 0;
}
