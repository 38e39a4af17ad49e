#pragma once
/// Run codes: a recording's input packed into a short text a player can paste into a message.
/// "TL2" followed by Base64URL (RFC 4648 `A-Z a-z 0-9 - _`, no padding) of the packed run's
/// length (4 bytes, little-endian) and the packed run (`packRun`) compressed with zlib. Codes
/// of the first kind, "TL1" with the recording's text in place of the packed run, are still
/// read. Decoding is bounded: codes longer than kMaxRunCodeChars, runs declared longer than
/// kMaxPackedRun (texts: kMaxRunCodeText), streams that hold more or less than they declare,
/// are refused before or while inflating, never after.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/replay/Recording.h"

namespace tl {

inline constexpr std::string_view kRunCodePrefix = "TL2";
inline constexpr std::string_view kRunCodeTextPrefix = "TL1";
inline constexpr std::size_t kMaxRunCodeChars = 256u << 10;
inline constexpr std::size_t kMaxPackedRun = 1u << 20;
inline constexpr std::size_t kMaxRunCodeText = 4u << 20;

/// The code of a recording's input (its pose samples left out: a replay makes them again).
std::string encodeRunCode(const Recording& recording);

/// The recording a code holds, or why it is refused. Spaces and line breaks around and inside
/// the code (as a chat program wraps it) are ignored.
std::variant<Recording, RecordingError> decodeRunCode(std::string_view code);

std::string base64UrlEncode(std::span<const std::uint8_t> bytes);
/// Nothing for a character outside the alphabet or a length no encoding has (4k + 1).
std::optional<std::vector<std::uint8_t>> base64UrlDecode(std::string_view text);

} // namespace tl
