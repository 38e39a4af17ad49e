#pragma once
/// Standard Base64 (RFC 4648 alphabet `A-Z a-z 0-9 + /`, `=` padding), as the settings store
/// keeps byte sequences inside text values.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

/// Encodes bytes with padding; the result's length is 4 * ceil(n / 3).
std::string base64Encode(std::span<const std::uint8_t> bytes);

/// Decodes a padded Base64 text. Returns nothing when the text is not valid Base64: a length
/// that is not a multiple of 4, a character outside the alphabet (whitespace included), or `=`
/// anywhere but the last one or two places. Unused low bits of the last group are ignored.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

} // namespace tl
