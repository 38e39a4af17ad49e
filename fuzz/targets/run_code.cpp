// A run code (engine/replay/RunCode): Base64URL, the declared length, zlib, then the recording.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/replay/RunCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)tl::decodeRunCode(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
