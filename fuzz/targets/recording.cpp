// A recording file (engine/replay/Recording): read, then written and read back: must match.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/replay/Recording.h"

// Text that the reader refuses ends the run normally. For text it accepts, the process aborts when
// the second reading fails or differs from the first; the failure is tested first, so std::get
// cannot throw.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto r = tl::readRecording(text);
    if (const auto* recording = std::get_if<tl::Recording>(&r)) {
        const auto again = tl::readRecording(tl::writeRecording(*recording));
        if (!std::holds_alternative<tl::Recording>(again) ||
            !(std::get<tl::Recording>(again) == *recording))
            std::abort();
    }
    return 0;
}
