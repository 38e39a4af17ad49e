#pragma once
/// A recording's input in bytes, as tight as it packs before a run code compresses it: small
/// numbers in few bytes (LEB128), each event's frame as the frames since the event before, kind
/// and frame count sharing one byte, and pointer positions, slider and axis values as an index
/// into the few values that came last (a held lever goes back and forth between two heights).
/// Everything a recording's text holds but its poses, to the bit: `unpackRun(packRun(r))` is
/// `r` without its poses, as `readRecording(writeRecordingInputs(r))` is.
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "engine/replay/Recording.h"

namespace tl {

std::vector<std::uint8_t> packRun(const Recording& recording);

/// The recording the bytes hold, or why not: bytes cut short or left over, counts beyond what
/// the bytes could hold, frames past the last; then every check of the text reader (names,
/// ranges, finite numbers), as the recording is read back from its text.
std::variant<Recording, RecordingError> unpackRun(std::span<const std::uint8_t> bytes);

} // namespace tl
