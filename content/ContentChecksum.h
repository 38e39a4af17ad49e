#pragma once
/// A checksum of the data files that decide how levels play (the routes, the level table and
/// the train table), so a recording made with other levels is never replayed on these.
#include <filesystem>
#include <string>

namespace content {

/// 16 hex digits over every file's name and bytes, in name order; pictures are left out.
std::string contentChecksum(const std::filesystem::path& dataFolder);

} // namespace content
