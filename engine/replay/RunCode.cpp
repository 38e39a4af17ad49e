/*
 * Turns a recording into a short pasteable text and back. Encoding packs the run, compresses it
 * behind its length and spells the bytes in a 64-character alphabet. Decoding undoes these steps
 * in reverse, and the prefix picks both the size limit and the reader for what comes out. Each
 * step of decoding checks its own layer and stops at the first fault, so a message tells whether
 * the wrapping or the run inside was bad. The functions share no state beyond constants.
 */
#include "engine/replay/RunCode.h"

#include <zlib.h>

#include "engine/replay/PackedRun.h"

namespace tl {

namespace {

constexpr char kRunCodeAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The place of `c` in kRunCodeAlphabet, worked out by range: 'A' is 0, 'a' 26, '0' 52. The two
// must change together. Any other character gives -1, including the '+' and '/' of ordinary
// Base64.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// `why` continues the sentence, so it starts with a verb: "is cut short" becomes "the run code is
// cut short".
RecordingError refused(const std::string& why) {
    return RecordingError{"the run code " + why};
}

// The bytes a code declares and holds (after the prefix and the Base64URL), or why not: 4 bytes
// of the length (little-endian), then that many bytes compressed with zlib, inflated into
// exactly the declared size (plus one byte, to catch a stream that holds more).
std::variant<std::string, RecordingError> inflated(const std::vector<std::uint8_t>& bytes,
                                                   std::size_t largest) {
    // Four bytes of length and at least one of the stream.
    if (bytes.size() < 5) return refused("is cut short");
    std::uint32_t declared = 0;
    for (int i = 0; i < 4; ++i)
        declared |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(i)]) << (8 * i);
    // Tested before anything is allocated, so a few characters cannot ask for a huge buffer. The
    // limit also keeps `declared + 1` below from wrapping to 0.
    if (declared == 0 || declared > largest)
        return refused("claims " + std::to_string(declared) + " bytes; a run is at most " +
                       std::to_string(largest));
    std::string out(declared + 1, '\0');
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return refused("could not be unpacked");
    z.next_in = const_cast<Bytef*>(bytes.data() + 4);
    z.avail_in = static_cast<uInt>(bytes.size() - 4);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // One call is enough, as the whole input and the whole output buffer are there. With 10 bytes
    // declared the buffer has 11; a stream of 12 or more stops at 11 and so shows itself as too
    // long.
    const int status = inflate(&z, Z_FINISH);
    const uLong produced = z.total_out;
    inflateEnd(&z);
    if (status == Z_STREAM_END && produced == declared) {
        out.resize(declared);
        return out;
    }
    // Comes before the status tests, because a stream that is too long may end with several
    // different statuses.
    if (produced > declared) return refused("holds more than it claims");
    if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_STREAM_ERROR)
        return refused("is damaged");
    return refused("claims more than it holds (" + std::to_string(produced) + " of " +
                   std::to_string(declared) + " bytes)");
}

// compressBound gives the worst case, so the buffer has room even for bytes that do not compress.
std::vector<std::uint8_t> deflated(std::span<const std::uint8_t> bytes) {
    uLongf packedSize = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(4 + packedSize);
    const auto n = static_cast<std::uint32_t>(bytes.size());
    // Low byte first, as `inflated` reads it: 300 is stored as 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
    compress2(out.data() + 4, &packedSize, bytes.data(), static_cast<uLong>(bytes.size()),
              Z_BEST_COMPRESSION);
    // compress2 has replaced the bound in packedSize with the size it really wrote.
    out.resize(4 + packedSize);
    return out;
}

// Marks a fault found inside a well-formed code; a good recording passes through untouched.
std::variant<Recording, RecordingError> badRun(std::variant<Recording, RecordingError> r) {
    if (auto* e = std::get_if<RecordingError>(&r))
        e->message = "the run code holds a bad run: " + e->message;
    return r;
}

} // namespace

std::string base64UrlEncode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // 4n/3 rounded up, the exact length without padding: 1 byte takes 2 characters, 2 take 3, 3
    // take 4.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes make 24 bits, read off as four groups of six from the top: 1, 2, 3 gives the
        // groups 0, 16, 8, 3, written "AQID".
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6)
            out += kRunCodeAlphabet[(v >> s) & 63];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        // The missing bytes count as zero bits, and only characters that carry data are written:
        // the single byte 255 gives the groups 63 and 48, written "_w".
        std::uint32_t v = bytes[i] << 16;
        if (left == 2) v |= bytes[i + 1] << 8;
        out += kRunCodeAlphabet[(v >> 18) & 63];
        out += kRunCodeAlphabet[(v >> 12) & 63];
        if (left == 2) out += kRunCodeAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> base64UrlDecode(std::string_view text) {
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t v = 0;
    int bits = 0;
    for (const char c : text) {
        const int s = sextet(c);
        if (s < 0) return std::nullopt;
        // Old bits are not cleared: they shift out at the top, and the mask below ignores them. At
        // most 12 bits are pending at a time. The 2 or 4 left after the last byte are the
        // encoder's filling and are dropped.
        v = (v << 6) | static_cast<std::uint32_t>(s);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((v >> bits) & 0xffu));
        }
    }
    return out;
}

std::string encodeRunCode(const Recording& recording) {
    return std::string(kRunCodePrefix) + base64UrlEncode(deflated(packRun(recording)));
}

std::variant<Recording, RecordingError> decodeRunCode(std::string_view code) {
    std::string compact;
    for (const char c : code) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        // Counts only the characters kept, so line wrapping does not use up the limit.
        if (compact.size() >= kMaxRunCodeChars) return refused("is too long to be one");
        compact += c;
    }
    // From here on `compact` has at least three characters, which the substr calls below rely on.
    if (compact.size() < kRunCodePrefix.size() || !compact.starts_with("TL"))
        return refused("is not a Tracklight run code (they start with " +
                       std::string(kRunCodePrefix) + ")");
    const bool text = compact.starts_with(kRunCodeTextPrefix);
    if (!text && !compact.starts_with(kRunCodePrefix))
        return refused("is of another version of the game (" + compact.substr(0, 3) +
                       "; this game reads " + std::string(kRunCodePrefix) + " and " +
                       std::string(kRunCodeTextPrefix) + ")");
    // One length strips either prefix because both have three characters; a new prefix must keep
    // that length.
    const std::optional<std::vector<std::uint8_t>> bytes =
        base64UrlDecode(std::string_view(compact).substr(kRunCodePrefix.size()));
    if (!bytes) return refused("holds characters a code never has, or is cut short");
    std::variant<std::string, RecordingError> unpacked =
        inflated(*bytes, text ? kMaxRunCodeText : kMaxPackedRun);
    if (auto* e = std::get_if<RecordingError>(&unpacked)) return *e;
    const std::string& inside = std::get<std::string>(unpacked);
    if (text) return badRun(readRecording(inside));
    // The span borrows the bytes held in `unpacked`, which lives until the call returns.
    return badRun(
        unpackRun(std::span(reinterpret_cast<const std::uint8_t*>(inside.data()), inside.size())));
}

} // namespace tl
