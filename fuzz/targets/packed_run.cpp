// A packed run, as a run code holds it once inflated (engine/replay/PackedRun): read, and when
// it reads, packed again and read back: must match.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>

#include "engine/replay/PackedRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto r = tl::unpackRun(std::span(data, size));
    if (const auto* recording = std::get_if<tl::Recording>(&r)) {
        const auto again = tl::unpackRun(tl::packRun(*recording));
        const auto* back = std::get_if<tl::Recording>(&again);
        if (!back || !(*back == *recording)) std::abort();
    }
    return 0;
}
