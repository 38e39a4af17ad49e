// The command line: arguments separated by newlines.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

// Splits the bytes at newlines into the argument list: "a\n\nb" gives three arguments, the middle
// one empty, and empty input gives none.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> args;
    for (std::string word; std::getline(in, word);)
        args.push_back(word);
    (void)app::parseCommandLine(args);
    return 0;
}
