// An --actions script.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "tools/ActionScript.h"

// Feeds the raw bytes to the script parser as a stream and ignores its verdict, so a refused
// script ends normally too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    tools::ActionScript script;
    std::string error;
    (void)tools::parseActionScript(in, script, error);
    return 0;
}
