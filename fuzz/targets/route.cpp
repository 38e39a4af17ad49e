// A route file, as a modder or a damaged download may write it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/RouteFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    content::DataErrors errors;
    const auto route = content::parseRoute(std::string(reinterpret_cast<const char*>(data), size),
                                           "routes/Fuzz.json", errors);
    if (route) (void)route->trackLength();
    return 0;
}
