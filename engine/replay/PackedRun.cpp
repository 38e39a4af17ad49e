/*
 * Packs a recorded run into a compact byte string and unpacks it again. packRun and unpackRun go
 * through the same fields in the same order: run details, settings, frame count, result, frame
 * times, then events. Much is written relative to what came before, so both sides keep matching
 * state (recent values, slider names, last frame, last tick count) and must update it at the same
 * points. Read errors set a lasting flag that unpackRun checks, and the unpacked run must finally
 * survive a trip through the text format.
 */
#include "engine/replay/PackedRun.h"

#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/FrameSteps.h"

// Index of this file:
// [SECTION] Encoding: event bytes, floats and recent values
// [SECTION] Writing
// [SECTION] Reading
// [SECTION] Packing and unpacking a run

namespace tl {

// [SECTION] Encoding: event bytes, floats and recent values

namespace {

using Kind = InputEvent::Kind;

// An event's byte: its kind in the low four bits, the frames since the event before in the high
// four (15: more, as a varint after the byte). A slider set by a tool is the kind after the
// input calls'.
constexpr std::uint8_t kSliderKind = kInputEventKindCount;
// The extra one is kSliderKind. A kind above 15 would spill into the frame count that putEvent
// shifts in above it.
static_assert(kInputEventKindCount + 1 <= 16, "an event's kind fits in four bits");
// The value 15 is always followed by a varint, even for exactly 15 frames, which adds 0. A gap of
// 20 is 15 in the byte and 5 after it.
constexpr std::uint32_t kFramesInByte = 15;

// How a float is written: 0 to 11 are the recent values of its kind, latest first; then a whole
// number, the float's bits, or its bits as a step from the latest value (sliders move in small
// steps).
constexpr std::size_t kRecentValues = 12;
// These follow directly after the recent indices and must stay below 16, since a position packs
// two codes into one byte.
constexpr std::uint8_t kWhole = 12, kBits = 13, kStep = 14;
constexpr float kLargestWhole = 16777216.0f; // 2^24: every whole float up to it is exact
// A slider's name is written once and then named by its index: bounded, so that a few bytes
// never stand for a text of gigabytes.
constexpr std::size_t kLongestSliderName = 64;

// A frame time is written, by the low two bits of its varint, as a whole number of the window's
// steps (`FrameSteps`: 1/720 s; 1/60 s is 12 of them); as whole nanoseconds (the performance
// counter's ticks, as a window measured frames before it stepped them), the step from the frame
// time before; or else as its 8 bytes.
constexpr std::uint64_t kNanosecondsTag = 0, kBytesTag = 1, kStepsTag = 2;
constexpr double kTicksPerSecond = 1e9;
// In seconds. The bound also keeps the tick count small: 3600 s is 3.6e12 nanoseconds, far inside
// 64 bits.
constexpr double kLongestFrame = 3600.0;

// Gives a whole count only if dividing it again yields the very same double, because that division
// is how unpackRun restores the time. At 720 steps a second, 1/60 s gives 12, and 12 / 720 is the
// same double.
std::optional<std::int64_t> wholeOf(double seconds, double perSecond) {
    // Written as a negated range so that NaN is turned away too.
    if (!(seconds > 0.0 && seconds <= kLongestFrame)) return std::nullopt;
    const auto n = static_cast<std::int64_t>(std::llround(seconds * perSecond));
    // This also rejects times that round to 0, so a returned count is at least 1, as unpackRun
    // demands.
    if (static_cast<double>(n) / perSecond != seconds) return std::nullopt;
    return n;
}

// The results a recording may end with, by their byte; 0 is none.
constexpr std::string_view kOutcomes[] = {"", "completed", "failed", "running"};

// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3.
std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// The lowest bit turns into a mask of all zeros or all ones: 3 gives 1 ^ -1 = -2.
std::int64_t unzigzag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// The last distinct values of one kind, latest first; compared by their bits, so that -0 and 0
// stay apart.
class RecentValues {
  public:
    std::optional<std::size_t> find(float v) const {
        for (std::size_t i = 0; i < m_values.size(); ++i)
            if (std::bit_cast<std::uint32_t>(m_values[i]) == std::bit_cast<std::uint32_t>(v))
                return i;
        return std::nullopt;
    }
    bool empty() const { return m_values.empty(); }
    std::size_t size() const { return m_values.size(); }
    float at(std::size_t i) const { return m_values[i]; }
    // Moves a known value to the front, or adds a new one and drops the oldest when twelve are
    // held. After a, b, c, using b leaves b, a, c, so no value appears twice.
    void use(float v) {
        const std::optional<std::size_t> at = find(v);
        if (at)
            m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(*at));
        else if (m_values.size() == kRecentValues)
            m_values.pop_back();
        m_values.insert(m_values.begin(), v);
    }

  private:
    std::vector<float> m_values;
};

// The recent values of each kind a run's events carry.
struct Recents {
    // One history for each, so that slider or axis values do not push positions out of reach.
    RecentValues x, y, slider, axis;
};

// Neighbouring floats of the same sign differ by 1 in their bits, so a small change gives a small
// number. The difference is taken in 64 bits, where it cannot overflow. The history must not be
// empty.
std::int64_t stepFrom(const RecentValues& recent, float v) {
    return static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(v)) -
           static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(recent.at(0)));
}

// [SECTION] Writing

class Writer {
  public:
    std::vector<std::uint8_t> out;

    void byte(std::uint8_t b) { out.push_back(b); }
    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes AC
    // 02.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            out.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<std::uint8_t>(v));
    }
    void signedInt(std::int64_t v) { varint(zigzag(v)); }
    // Writes the exact bits of a float or double, lowest byte first whatever the machine's byte
    // order.
    template <typename T> void raw(T v) {
        const auto bits =
            std::bit_cast<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void text(std::string_view s) {
        varint(s.size());
        out.insert(out.end(), s.begin(), s.end());
    }
    // Lower-case hexadecimal of even length (a content checksum) goes as its bytes.
    void hexOrText(std::string_view s) {
        // Upper-case digits or an odd length go as plain text, since the reader can only give back
        // lower-case pairs.
        const bool hex = !s.empty() && s.size() % 2 == 0 &&
                         s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
        if (!hex) {
            // The lowest bit of the length tells the form: 0 for text, 1 for hexadecimal.
            varint(s.size() << 1);
            out.insert(out.end(), s.begin(), s.end());
            return;
        }
        // Here the length counts bytes, not digits: "ab12" is written as 2 << 1 | 1 = 5, then AB
        // 12.
        varint((s.size() / 2) << 1 | 1);
        for (std::size_t i = 0; i < s.size(); i += 2)
            out.push_back(
                static_cast<std::uint8_t>(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)));
    }

    // The code that writes `v` against the recent values (then taking it in), and its payload.
    struct Coded {
        std::uint8_t code = kBits;
        std::int64_t number = 0;
        float bits = 0.0f;
    };
    // Tries the forms in order: a recent value, a whole number, a step, then the raw bits. The
    // step is measured before the value is taken in, against the value that the reader will also
    // have in front.
    static Coded coded(RecentValues& recent, float v) {
        Coded c;
        if (const std::optional<std::size_t> at = recent.find(v)) {
            // The index itself is the code and has no payload.
            c.code = static_cast<std::uint8_t>(*at);
        } else if (std::abs(v) <= kLargestWhole && v == std::trunc(v) &&
                   !(v == 0.0f && std::signbit(v))) {
            // Negative zero is kept out of this branch because an integer would lose its sign. NaN
            // and infinities fail the size test.
            c.code = kWhole;
            c.number = static_cast<std::int64_t>(v);
        } else if (!recent.empty() && zigzag(stepFrom(recent, v)) < (1u << 21)) {
            // A zigzag value under 2^21 fits in three varint bytes, one fewer than the raw bits.
            c.code = kStep;
            c.number = stepFrom(recent, v);
        } else {
            c.bits = v;
        }
        // Taken in whatever the form, just as the reader does after decoding; otherwise later
        // indices and steps would refer to different values.
        recent.use(v);
        return c;
    }
    void payload(const Coded& c) {
        if (c.code == kWhole || c.code == kStep)
            signedInt(c.number);
        else if (c.code == kBits)
            raw(c.bits);
    }
    void value(RecentValues& recent, float v) {
        const Coded c = coded(recent, v);
        byte(c.code);
        payload(c);
    }
    // A position: both codes in one byte, x's in the low four bits.
    void position(Recents& recents, float x, float y) {
        const Coded cx = coded(recents.x, x);
        const Coded cy = coded(recents.y, y);
        // Both codes come before both payloads. If x repeats the latest value and y is a new whole
        // number, the byte is C0 and only y's number follows.
        byte(static_cast<std::uint8_t>(cx.code | cy.code << 4));
        payload(cx);
        payload(cy);
    }
};

// Writes one event; frames is the gap since the event before. Both recents and sliders carry over
// from event to event, so events must be written in the order they will be read.
void putEvent(Writer& w, Recents& recents, std::vector<std::string>& sliders,
              const RecordedEvent& e, std::uint32_t frames) {
    const InputEvent& in = e.input;
    // A slider name decides the kind; the input's own kind is then not written.
    const std::uint8_t kind = e.slider.empty() ? static_cast<std::uint8_t>(in.kind) : kSliderKind;
    const std::uint32_t inByte = std::min(frames, kFramesInByte);
    w.byte(static_cast<std::uint8_t>(kind | inByte << 4));
    if (inByte == kFramesInByte) w.varint(frames - kFramesInByte);
    if (!e.slider.empty()) {
        std::size_t index = 0;
        while (index < sliders.size() && sliders[index] != e.slider)
            ++index;
        // An index equal to the number of known names announces a new one, whose text follows. The
        // first slider is 0 with its name, and later just 0.
        w.varint(index);
        if (index == sliders.size()) {
            w.text(e.slider);
            sliders.push_back(e.slider);
        }
        w.value(recents.slider, in.x);
        return;
    }
    switch (in.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::PadDown:
    case Kind::PadUp:
        w.varint(static_cast<std::uint32_t>(in.code));
        break;
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
    case Kind::ScreenSize:
        // The pointer's code is not written; readEvent fills in the mouse pointer's id.
        w.position(recents, in.x, in.y);
        break;
    case Kind::TouchBegin:
    case Kind::TouchMove:
    case Kind::TouchEnd:
        // Touch ids are signed, unlike key and pad codes.
        w.signedInt(in.code);
        w.position(recents, in.x, in.y);
        break;
    case Kind::TouchCancel:
        w.signedInt(in.code);
        break;
    case Kind::PadAxis:
        w.varint(static_cast<std::uint32_t>(in.code));
        w.value(recents.axis, in.x);
        break;
    case Kind::PadAttached:
    case Kind::PadRemoved:
        break;
    }
}

// [SECTION] Reading

class ByteReader {
  public:
    // Only views the bytes, which must outlive the reader.
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool bad() const { return m_bad; }
    std::size_t left() const { return m_bytes.size() - m_at; }

    // Past the end it sets the flag and gives 0 without moving. The flag is not cleared again, so
    // callers can read several fields and check once.
    std::uint8_t byte() {
        if (m_at >= m_bytes.size()) return m_bad = true, 0;
        return m_bytes[m_at++];
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = byte();
            if (m_bad) return 0;
            // Nine bytes carry 63 bits, so the tenth may add just one and cannot ask for another
            // byte.
            if (shift == 63 && b > 1) break; // more than 64 bits
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        m_bad = true;
        return 0;
    }
    std::int64_t signedInt() { return unzigzag(varint()); }
    // A count of things of at least one byte each: never more than the bytes left.
    std::size_t count() {
        const std::uint64_t n = varint();
        // Keeps a damaged count from causing a huge allocation or a read past the end.
        if (n > left()) m_bad = true;
        return m_bad ? 0 : static_cast<std::size_t>(n);
    }
    template <typename T> T raw() {
        std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t> bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<decltype(bits)>(byte()) << (8 * i);
        return std::bit_cast<T>(bits);
    }
    std::string text() {
        const std::size_t n = count();
        std::string s(reinterpret_cast<const char*>(m_bytes.data()) + m_at, n);
        m_at += n;
        return s;
    }
    // For the hexadecimal form, n counts stored bytes, so the text comes out twice as long.
    std::string hexOrText() {
        const std::uint64_t head = varint();
        const std::uint64_t n = head >> 1;
        if (n > left()) m_bad = true;
        if (m_bad) return {};
        std::string s;
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::uint8_t b = m_bytes[m_at++];
            if (!(head & 1)) {
                s += static_cast<char>(b);
                continue;
            }
            s += "0123456789abcdef"[b >> 4];
            s += "0123456789abcdef"[b & 15];
        }
        return s;
    }

    // The counterpart of Writer::coded: takes a code already read, reads its payload if it has
    // one, and takes the value in.
    float coded(RecentValues& recent, std::uint8_t code) {
        float v = 0.0f;
        if (code < kRecentValues) {
            // Early in a run fewer than twelve values are known, so an index can be in range as a
            // code and still name nothing.
            if (code >= recent.size()) return m_bad = true, 0.0f;
            v = recent.at(code);
        } else if (code == kWhole) {
            const std::int64_t n = signedInt();
            // Beyond 2^24 the conversion to float might round, and the writer does not use this
            // form there.
            if (n < -static_cast<std::int64_t>(kLargestWhole) ||
                n > static_cast<std::int64_t>(kLargestWhole))
                return m_bad = true, 0.0f;
            v = static_cast<float>(n);
        } else if (code == kStep) {
            if (recent.empty()) return m_bad = true, 0.0f;
            const std::int64_t bits =
                static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(recent.at(0))) + signedInt();
            if (bits < 0 || bits > static_cast<std::int64_t>(UINT32_MAX)) return m_bad = true, 0.0f;
            v = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        } else if (code == kBits) {
            v = raw<float>();
        } else {
            return m_bad = true, 0.0f;
        }
        // Keeps this history in step with the writer's.
        recent.use(v);
        return v;
    }
    float value(RecentValues& recent) { return coded(recent, byte()); }
    void position(Recents& recents, InputEvent& in) {
        const std::uint8_t codes = byte();
        // x must be decoded first, since its payload comes first in the bytes.
        in.x = coded(recents.x, codes & 15);
        in.y = coded(recents.y, codes >> 4);
    }

  private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    bool m_bad = false;
};

// The event and the frames since the one before it.
bool readEvent(ByteReader& r, Recents& recents, std::vector<std::string>& sliders, RecordedEvent& e,
               std::uint64_t& frames) {
    const std::uint8_t head = r.byte();
    const std::uint8_t kind = head & 15;
    frames = head >> 4;
    if (frames == kFramesInByte) frames += r.varint();
    InputEvent& in = e.input;
    if (kind == kSliderKind) {
        const std::uint64_t index = r.varint();
        // Equal to the size means a new name follows; anything higher names a slider not yet
        // introduced.
        if (index > sliders.size()) return false;
        if (index == sliders.size()) {
            sliders.push_back(r.text());
            if (sliders.back().size() > kLongestSliderName) return false;
        }
        e.slider = sliders[static_cast<std::size_t>(index)];
        in.x = r.value(recents.slider);
        return !r.bad();
    }
    if (kind >= kInputEventKindCount) return false;
    in.kind = static_cast<Kind>(kind);
    // Key, pad button and axis codes must be 0 to 255. At the end of the bytes varint gives 0,
    // which passes here and is caught by the final check of the flag.
    const auto code = [&] {
        const std::uint64_t c = r.varint();
        if (c > 255) return false;
        in.code = static_cast<int>(c);
        return true;
    };
    const auto touchId = [&] {
        const std::int64_t id = r.signedInt();
        if (id < INT32_MIN || id > INT32_MAX) return false;
        in.code = static_cast<int>(id);
        return true;
    };
    switch (in.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::PadDown:
    case Kind::PadUp:
        if (!code()) return false;
        break;
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
        in.code = Input::kMousePointerId;
        r.position(recents, in);
        break;
    case Kind::ScreenSize:
        r.position(recents, in);
        break;
    case Kind::TouchBegin:
    case Kind::TouchMove:
    case Kind::TouchEnd:
        if (!touchId()) return false;
        r.position(recents, in);
        break;
    case Kind::TouchCancel:
        if (!touchId()) return false;
        break;
    case Kind::PadAxis:
        if (!code()) return false;
        in.x = r.value(recents.axis);
        break;
    case Kind::PadAttached:
    case Kind::PadRemoved:
        break;
    }
    // Catches bytes that ran out in the middle of an event whose values looked fine.
    return !r.bad();
}

// [SECTION] Packing and unpacking a run

RecordingError fault(const std::string& what) {
    return RecordingError{what};
}

} // namespace

// Expects frame times and events in ascending frame order, because just the gaps between their
// frames are stored, as unsigned numbers.
std::vector<std::uint8_t> packRun(const Recording& r) {
    Writer w;
    w.text(r.gameVersion);
    w.hexOrText(r.contentChecksum);
    w.text(r.scene);
    w.varint(r.seed);
    w.varint(r.settings.size());
    for (const RecordedSetting& s : r.settings) {
        w.text(s.key);
        if (const auto* i = std::get_if<std::int32_t>(&s.value)) {
            // A byte before each setting's value tells its type: 0 for a number, 1 for text.
            w.byte(0);
            w.signedInt(*i);
        } else {
            w.byte(1);
            w.text(std::get<std::string>(s.value));
        }
    }
    w.varint(r.frames);
    std::uint8_t outcome = 0;
    if (r.result)
        for (std::uint8_t i = 1; i < std::size(kOutcomes); ++i)
            if (kOutcomes[i] == r.result->outcome) outcome = i;
    // A 0 here means that no stars, experience or seconds follow.
    w.byte(outcome);
    if (outcome) {
        w.signedInt(r.result->stars);
        w.signedInt(r.result->xp);
        w.raw(r.result->levelSeconds);
    }
    w.varint(r.frameTimes.size());
    std::uint32_t previous = 0;
    std::int64_t previousTicks = 0;
    for (const FrameTime& t : r.frameTimes) {
        w.varint(t.frame - previous);
        previous = t.frame;
        // The window's steps are tried first, being the shortest: 1/60 s is 12 steps, written as
        // 12 << 2 | 2 = 50, a single byte.
        if (const auto steps = wholeOf(t.seconds, FrameSteps::kStepsPerSecond)) {
            w.varint(static_cast<std::uint64_t>(*steps) << 2 | kStepsTag);
        } else if (const auto ticks = wholeOf(t.seconds, kTicksPerSecond)) {
            w.varint(zigzag(*ticks - previousTicks) << 2 | kNanosecondsTag);
            // Changes in this branch alone, so the next nanosecond time is measured from the last
            // one of its form, even with other forms in between.
            previousTicks = *ticks;
        } else {
            w.varint(kBytesTag);
            w.raw(t.seconds);
        }
    }
    w.varint(r.events.size());
    Recents recents;
    std::vector<std::string> sliders;
    // Events count their gaps from frame 0 again, independently of the frame times.
    previous = 0;
    for (const RecordedEvent& e : r.events) {
        putEvent(w, recents, sliders, e, e.frame - previous);
        previous = e.frame;
    }
    // The move is needed because a member is not moved out by a plain return.
    return std::move(w.out);
}

// Gives the run, or the first fault found. Counts and ranges are checked as they are read, running
// out of bytes mostly after the loops, and the text format's own rules last.
std::variant<Recording, RecordingError> unpackRun(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    Recording r;
    r.gameVersion = in.text();
    r.contentChecksum = in.hexOrText();
    r.scene = in.text();
    r.seed = in.varint();
    const std::size_t settings = in.count();
    // Stops as soon as the bytes run out, so that no settings are built from zeros.
    for (std::size_t i = 0; i < settings && !in.bad(); ++i) {
        RecordedSetting s;
        s.key = in.text();
        const std::uint8_t type = in.byte();
        if (type == 0) {
            const std::int64_t v = in.signedInt();
            if (v < INT32_MIN || v > INT32_MAX) return fault("a setting's number is out of range");
            s.value = static_cast<std::int32_t>(v);
        } else if (type == 1) {
            s.value = in.text();
        } else {
            return fault("a setting of an unknown type");
        }
        r.settings.push_back(std::move(s));
    }
    const std::uint64_t frames = in.varint();
    // Frame numbers are 32-bit; with this bound, the later casts of frame lose nothing.
    if (frames > UINT32_MAX) return fault("the run claims too many frames");
    r.frames = static_cast<std::uint32_t>(frames);
    const std::uint8_t outcome = in.byte();
    if (outcome >= std::size(kOutcomes)) return fault("the run ends in an unknown way");
    if (outcome) {
        // Stars are read before experience, the order in which packRun wrote them.
        const std::int64_t stars = in.signedInt(), xp = in.signedInt();
        if (stars < INT32_MIN || stars > INT32_MAX || xp < INT32_MIN || xp > INT32_MAX)
            return fault("the run's result is out of range");
        r.result = RecordedResult{std::string(kOutcomes[outcome]), static_cast<int>(stars),
                                  static_cast<int>(xp), in.raw<double>()};
    }
    std::uint64_t frame = 0;
    std::int64_t ticks = 0;
    const std::size_t times = in.count();
    for (std::size_t i = 0; i < times && !in.bad(); ++i) {
        const std::uint64_t step = in.varint();
        // Since frame is at most r.frames, the subtraction cannot wrap, while adding step first
        // could. A frame equal to r.frames is still accepted.
        if (step > r.frames - frame) return fault("a frame time after the run's last frame");
        frame += step;
        const std::uint64_t head = in.varint();
        double seconds = 0.0;
        if ((head & 3) == kBytesTag) {
            // This form keeps nothing above its tag, so other bits there mean damage.
            if (head != kBytesTag) return fault("a frame time is damaged");
            seconds = in.raw<double>();
        } else if ((head & 3) == kStepsTag) {
            const std::uint64_t steps = head >> 2;
            // At 720 steps a second, the longest accepted frame is 3600 * 720 = 2592000 steps.
            if (steps == 0 || steps > kLongestFrame * FrameSteps::kStepsPerSecond)
                return fault("a frame time out of range");
            seconds = static_cast<double>(steps) / FrameSteps::kStepsPerSecond;
        } else if ((head & 3) == kNanosecondsTag) {
            const std::int64_t change = unzigzag(head >> 2);
            const std::int64_t most = static_cast<std::int64_t>(kLongestFrame * kTicksPerSecond);
            // The change is bounded before it is added, so the sum cannot overflow. The running
            // count stays above 0 and at most one hour.
            if (change < -most || change > most || ticks + change <= 0 || ticks + change > most)
                return fault("a frame time out of range");
            ticks += change;
            seconds = static_cast<double>(ticks) / kTicksPerSecond;
        } else {
            return fault("a frame time is damaged");
        }
        r.frameTimes.push_back(FrameTime{static_cast<std::uint32_t>(frame), seconds});
    }
    const std::size_t events = in.count();
    Recents recents;
    std::vector<std::string> sliders;
    // Restarted for the events, as in packRun.
    frame = 0;
    for (std::size_t i = 0; i < events && !in.bad(); ++i) {
        RecordedEvent e;
        std::uint64_t frames = 0;
        if (!readEvent(in, recents, sliders, e, frames)) return fault("an event is damaged");
        if (frames > r.frames - frame) return fault("an event after the run's last frame");
        frame += frames;
        e.frame = static_cast<std::uint32_t>(frame);
        r.events.push_back(std::move(e));
    }
    // The loops end quietly when the bytes run out, so a short run is reported here, before its
    // half-read fields are used further.
    if (in.bad()) return fault("the run's bytes are cut short or damaged");
    // Leftover bytes are refused, so a run cannot carry extra data unnoticed.
    if (in.left() != 0) return fault("the run's bytes go on past its last event");

    // Every name, range and order the text reader checks, on the very text this run writes.
    const std::string text = writeRecordingInputs(r);
    if (text.size() > kMaxRecordingBytes) return fault("the run is too large");
    std::variant<Recording, RecordingError> read = readRecording(text);
    // A run can parse as text and still come back different, where a value does not survive being
    // written out; such a run is refused.
    if (auto* back = std::get_if<Recording>(&read); back && !(*back == r))
        return fault("the run holds what a recording cannot");
    // Either the recording as read back from the text, or the text reader's own error.
    return read;
}

} // namespace tl
