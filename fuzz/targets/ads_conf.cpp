// An ads.conf file: which advertisements the local providers offer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/Ads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tl::AdReadiness readiness;
    (void)tl::parseAdReadiness(std::string_view(reinterpret_cast<const char*>(data), size),
                               readiness);
    return 0;
}
