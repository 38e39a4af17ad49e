// A sky parameter text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/sky/Sky.h"

// Parses into fresh parameters and drops both them and the error text, so no input's result
// carries over to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tl::SkyParameters parameters;
    std::string error;
    (void)tl::parseSkyParameters(std::string_view(reinterpret_cast<const char*>(data), size),
                                 parameters, error);
    return 0;
}
