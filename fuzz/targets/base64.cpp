// The integer-array encoding of the settings store: whatever decodes must encode back to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/prefs/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto bytes = tl::base64Decode(text);
    if (bytes) {
        const auto again = tl::base64Decode(tl::base64Encode(*bytes));
        if (!again || *again != *bytes) std::abort();
    }
    return 0;
}
