// A services.json file: the addresses and download limits of the remote configuration.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/services/ServiceSettings.h"

// Passes each input through one temporary file, because the loader takes a path; the process id in
// its name keeps parallel processes apart.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("tracklight-fuzz-services-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the loader opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    game::ServiceSettings settings;
    (void)game::loadServiceSettings(file, settings);
    return 0;
}
