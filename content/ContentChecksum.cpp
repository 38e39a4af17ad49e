/*
 * Runs the two tables and then the sorted route files through one 64-bit FNV-1a hash. Names count
 * as well as bytes, so renaming a route changes the result.
 */
#include "content/ContentChecksum.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace content {

namespace {

void mix(std::uint64_t& h, const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        // The cast keeps bytes from 0x80 up from being sign-extended, which would flip the upper
        // bits of the hash where char is signed.
        h ^= static_cast<unsigned char>(data[i]);
        h *= 1099511628211ull;
    }
}

void mixFile(std::uint64_t& h, const std::filesystem::path& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    mix(h, name.data(), name.size() + 1); // the terminating zero parts the name from the bytes
    mix(h, bytes.data(), bytes.size());
}

} // namespace

std::string contentChecksum(const std::filesystem::path& dataFolder) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char* table : {"levels.json", "trains.json"})
        mixFile(h, dataFolder / table, table);
    std::vector<std::string> routes;
    // With the error code, a missing routes folder gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "routes", ec))
        if (entry.path().extension() == ".json") routes.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting gives equal files the same checksum everywhere.
    std::sort(routes.begin(), routes.end());
    for (const std::string& name : routes)
        mixFile(h, dataFolder / "routes" / name, "routes/" + name);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

} // namespace content
