// The level and train tables: the first byte picks which reader gets the rest.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/LevelTable.h"
#include "content/TrainTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    content::DataErrors errors;
    if (data[0] & 1)
        (void)content::parseTrainTable(text, "trains.json", errors);
    else
        (void)content::parseLevelTable(text, "levels.json", errors);
    return 0;
}
