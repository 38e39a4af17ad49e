/*
 * Turns a recording into lines of text and back. Writing puts out a header of fixed order, then
 * merges frame times, events and poses into one body sorted by frame, and closes with a checksum
 * over all that came before. Reading goes the other way: the checksum is compared first, then the
 * header is read, then each body line goes to the reader for its kind. A body line holds its frame
 * as the distance from the line before, so both sides carry a running frame along and lines can't
 * be moved or dropped on their own. The first failure, with its line number, ends the reading.
 */
#include "engine/replay/Recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/prefs/Base64.h"

// Index of this file:
// [SECTION] Writing
// [SECTION] Reading
// [SECTION] The public functions

namespace tl {

// [SECTION] Writing

namespace {

constexpr std::string_view kMagic = "tracklight-recording";

// The 64-bit FNV-1a hash: xor first, then multiply, with the product wrapping at 64 bits. The cast
// matters where char is signed: byte 0xC3 would otherwise spread its sign over the upper bits and
// give another sum. Any change here makes the reader refuse texts already written.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// Sixteen digits and the closing zero fill the 17 chars. The reader compares sums as text, so the
// padding and the lower case count: 255 must come out as 00000000000000ff.
std::string hex16(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Without a format or a precision, to_chars writes the shortest text that reads back as the very
// same value, whatever the locale: 0.1f becomes 0.1, and parse returns the same float. A double
// needs at most 24 characters that way, so the buffer has room to spare.
template <typename T> void put(std::string& out, T value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr);
}

// Writes one event as a line and moves `previous` on to its frame. The difference is unsigned, so
// the event's frame must not lie before `previous`; the merge in `write` sees to that as long as
// each list is in frame order.
void putEvent(std::string& out, const RecordedEvent& e, std::uint32_t& previous) {
    put(out, e.frame - previous);
    previous = e.frame;
    // A slider name decides the line alone, whatever the input's kind says. The name goes last
    // because it may hold spaces: readEvent takes the whole rest of the line for it.
    if (!e.slider.empty()) {
        out += " slider ";
        put(out, e.input.x);
        out += ' ';
        out += e.slider;
        out += '\n';
        return;
    }
    using Kind = InputEvent::Kind;
    const InputEvent& in = e.input;
    const auto xy = [&] {
        out += ' ';
        put(out, in.x);
        out += ' ';
        put(out, in.y);
    };
    switch (in.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        out += " key ";
        out += keyName(static_cast<Key>(in.code));
        out += in.kind == Kind::KeyDown ? " down" : " up";
        break;
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
        out += in.kind == Kind::PointerDown   ? " pointer down"
               : in.kind == Kind::PointerMove ? " pointer move"
                                              : " pointer up";
        xy();
        break;
    case Kind::TouchBegin:
    case Kind::TouchMove:
    case Kind::TouchEnd:
    case Kind::TouchCancel:
        out += " touch ";
        put(out, in.code);
        out += in.kind == Kind::TouchBegin  ? " begin"
               : in.kind == Kind::TouchMove ? " move"
               : in.kind == Kind::TouchEnd  ? " end"
                                            : " cancel";
        // A cancelled touch is written without its position, and readEvent refuses a cancel line
        // that has one.
        if (in.kind != Kind::TouchCancel) xy();
        break;
    case Kind::PadDown:
    case Kind::PadUp:
        out += " pad ";
        out += padButtonName(static_cast<PadButton>(in.code));
        out += in.kind == Kind::PadDown ? " down" : " up";
        break;
    case Kind::PadAxis:
        out += " axis ";
        out += padAxisName(static_cast<PadAxis>(in.code));
        out += ' ';
        put(out, in.x);
        break;
    case Kind::PadAttached:
    case Kind::PadRemoved:
        out += in.kind == Kind::PadAttached ? " padlink on" : " padlink off";
        break;
    case Kind::ScreenSize:
        out += " screen";
        xy();
        break;
    }
    out += '\n';
}

// The line is the frame distance, the word, the time, eight numbers, then seven for each car: 11
// words alone, 25 with two cars. Rotations go out with w first, the order in which readPose hands
// them to glm::quat.
void putPose(std::string& out, const PoseSample& p, std::uint32_t& previous) {
    put(out, p.frame - previous);
    previous = p.frame;
    out += " pose ";
    put(out, p.levelSeconds);
    for (const float v : {p.position.x, p.position.y, p.position.z, p.rotation.w, p.rotation.x,
                          p.rotation.y, p.rotation.z, p.distance}) {
        out += ' ';
        put(out, v);
    }
    for (const CarPose& car : p.cars)
        for (const float v : {car.position.x, car.position.y, car.position.z, car.rotation.w,
                              car.rotation.x, car.rotation.y, car.rotation.z}) {
            out += ' ';
            put(out, v);
        }
    out += '\n';
}

std::string write(const Recording& r, bool withPoses) {
    std::string out;
    out += kMagic;
    out += ' ';
    put(out, kRecordingFormat);
    // These values go out as they are, and readHeader wants exactly one word after each name, so
    // none of them may be empty or hold a space or a line break.
    out += "\ngame " + r.gameVersion + "\ncontent " + r.contentChecksum + "\nscene " + r.scene +
           "\nseed ";
    put(out, r.seed);
    out += '\n';
    for (const RecordedSetting& s : r.settings) {
        out += "setting " + s.key;
        if (const auto* i = std::get_if<std::int32_t>(&s.value)) {
            out += " i ";
            put(out, *i);
        } else {
            const std::string& text = std::get<std::string>(s.value);
            // Base64 keeps spaces and line breaks in a setting's text from splitting the line; the
            // letter before the value tells the reader which of the two types to restore.
            out += " t " + base64Encode(std::span(
                               reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        }
        out += '\n';
    }
    out += "frames ";
    put(out, r.frames);
    out += '\n';
    if (r.result) {
        out += "result " + r.result->outcome + ' ';
        put(out, r.result->stars);
        out += ' ';
        put(out, r.result->xp);
        out += ' ';
        put(out, r.result->levelSeconds);
        out += '\n';
    }
    // The body in frame order: a frame's time, then its input, then the pose after it.
    // Each line starts with the frames since the line before (small numbers pack well).
    std::uint32_t previous = 0;
    std::size_t t = 0, e = 0, p = 0;
    const std::size_t poses = withPoses ? r.poses.size() : 0;
    while (t < r.frameTimes.size() || e < r.events.size() || p < poses) {
        // A list that has run out counts as UINT32_MAX, so it loses to every smaller frame the
        // other lists still hold.
        const std::uint32_t ft = t < r.frameTimes.size() ? r.frameTimes[t].frame : UINT32_MAX;
        const std::uint32_t fe = e < r.events.size() ? r.events[e].frame : UINT32_MAX;
        const std::uint32_t fp = p < poses ? r.poses[p].frame : UINT32_MAX;
        // The two `<=` settle ties: time before event before pose. With a time at 0 and a time, an
        // event and a pose at 5, the lines start with 0, 5, 0 and 0.
        if (ft <= fe && ft <= fp) {
            put(out, ft - previous);
            previous = ft;
            out += " dt ";
            put(out, r.frameTimes[t++].seconds);
            out += '\n';
        } else if (fe <= fp) {
            putEvent(out, r.events[e++], previous);
        } else {
            putPose(out, r.poses[p++], previous);
        }
    }
    // The hash is worked out before the append changes `out`, so it covers everything up to the
    // word "sum" but not this line; `read` hashes the same stretch.
    out += "sum " + hex16(fnv1a(out)) + '\n';
    return out;
}

// [SECTION] Reading

// Reading, one line at a time, words split on single spaces.
struct Reader {
    // `rest`, `line` and `words` are views into the caller's text, which must outlive the reader.
    // Whatever is to be kept has to be copied into a string.
    std::string_view rest;
    int lineNumber = 0;
    std::string_view line;
    std::vector<std::string_view> words;
    std::string error;

    // Moves on to the next line and splits it. At the end of the text it returns false and leaves
    // `line` and `words` as they were, which readHeader relies on when the text stops early.
    bool next() {
        if (rest.empty()) return false;
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            line = rest;
            rest = {};
        } else {
            line = rest.substr(0, end);
            rest.remove_prefix(end + 1);
        }
        ++lineNumber;
        words.clear();
        std::size_t start = 0;
        // The `<=` lets an empty line give one empty word, so words[0] exists after every
        // successful next(). It also keeps the empty word after a trailing space, which is how a
        // setting with an empty text still has its four words. Two spaces in a row give an empty
        // word between them.
        while (start <= line.size()) {
            const std::size_t space = std::min(line.find(' ', start), line.size());
            words.push_back(line.substr(start, space - start));
            start = space + 1;
        }
        return true;
    }
    // Returns false every time, so a check can end in `|| in.fail(...)`. Only the first message is
    // kept, being the one closest to the cause.
    bool fail(const std::string& what) {
        if (error.empty()) error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    }
};

// The whole word has to be the number: "12x" stops at the x and is refused, as are an empty word,
// a leading plus and a value out of T's range. from_chars does accept "inf" and "nan" for floating
// types, hence the extra check. After a failure `out` may already have been changed.
template <typename T> bool parse(std::string_view word, T& out) {
    if (word.empty()) return false;
    const char* end = word.data() + word.size();
    const auto r = std::from_chars(word.data(), end, out);
    if (r.ec != std::errc() || r.ptr != end) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// The code of "WHAT NAME WORD" where the device's table knows NAME; none for another name or
// another number of words.
template <typename Code>
std::optional<int> namedCode(const Reader& in, std::optional<Code> (*fromName)(std::string_view)) {
    if (in.words.size() != 4) return std::nullopt;
    const std::optional<Code> code = fromName(in.words[2]);
    return code ? std::optional<int>(static_cast<int>(*code)) : std::nullopt;
}

// "key NAME down|up" and "pad BUTTON down|up": a named key or button pressed or let go.
template <typename Code>
bool readPress(Reader& in, std::optional<Code> (*fromName)(std::string_view), InputEvent::Kind down,
               InputEvent::Kind up, InputEvent& ev, const char* wants) {
    const std::optional<int> code = namedCode(in, fromName);
    // namedCode gives a code only for a line of four words, so words[3] is there once `code` has
    // passed; the order of the tests matters.
    if (!code || (in.words[3] != "down" && in.words[3] != "up")) return in.fail(wants);
    ev.kind = in.words[3] == "down" ? down : up;
    ev.code = *code;
    return true;
}

// The caller must have checked that the line has at least two words. Fields that a line doesn't
// mention keep the values `e` came with, so `e` should be freshly made.
bool readEvent(Reader& in, std::uint32_t frame, RecordedEvent& e) {
    using Kind = InputEvent::Kind;
    const auto& w = in.words;
    const std::string_view what = w[1];
    e.frame = frame;
    InputEvent& ev = e.input;
    // Asks for exactly two words from `at` on, so a line with something after its position is
    // refused too.
    const auto xy = [&](std::size_t at) {
        return w.size() == at + 2 && parse(w[at], ev.x) && parse(w[at + 1], ev.y);
    };
    if (what == "slider") {
        // The name is the rest of the line, spaces and all.
        if (w.size() < 4 || !parse(w[2], ev.x)) return in.fail("slider wants a value and a name");
        // The words point into the line, so the distance between the two pointers is where the
        // name starts. In "3 slider 0.5 Main volume" that is 13, and the substring is "Main
        // volume" in one piece.
        const std::size_t at = static_cast<std::size_t>(w[3].data() - in.line.data());
        e.slider = std::string(in.line.substr(at));
        // "3 slider 0.5 " with its trailing space has a fourth word, an empty one, and so gets
        // past the count above.
        if (e.slider.empty()) return in.fail("slider without a name");
        return true;
    }
    if (what == "key")
        return readPress(in, keyFromName, Kind::KeyDown, Kind::KeyUp, ev, "key wants NAME down|up");
    if (what == "pointer") {
        if (w.size() < 3) return in.fail("pointer wants down|move|up X Y");
        if (w[2] == "down")
            ev.kind = Kind::PointerDown;
        else if (w[2] == "move")
            ev.kind = Kind::PointerMove;
        else if (w[2] == "up")
            ev.kind = Kind::PointerUp;
        else
            return in.fail("pointer wants down|move|up X Y");
        // The text holds no pointer id, since putEvent leaves it out; each pointer event gets the
        // mouse's id back here.
        ev.code = Input::kMousePointerId;
        return xy(3) || in.fail("pointer wants two finite numbers");
    }
    if (what == "touch") {
        if (w.size() < 4 || !parse(w[2], ev.code))
            return in.fail("touch wants ID begin|move|end|cancel");
        if (w[3] == "cancel") {
            ev.kind = Kind::TouchCancel;
            return w.size() == 4 || in.fail("touch cancel takes no position");
        }
        if (w[3] == "begin")
            ev.kind = Kind::TouchBegin;
        else if (w[3] == "move")
            ev.kind = Kind::TouchMove;
        else if (w[3] == "end")
            ev.kind = Kind::TouchEnd;
        else
            return in.fail("touch wants ID begin|move|end|cancel");
        return xy(4) || in.fail("touch wants two finite numbers");
    }
    if (what == "pad")
        return readPress(in, padButtonFromName, Kind::PadDown, Kind::PadUp, ev,
                         "pad wants BUTTON down|up");
    if (what == "axis") {
        const std::optional<int> axis = namedCode(in, padAxisFromName);
        if (!axis || !parse(w[3], ev.x)) return in.fail("axis wants NAME VALUE");
        ev.kind = Kind::PadAxis;
        ev.code = *axis;
        return true;
    }
    if (what == "padlink") {
        if (w.size() != 3 || (w[2] != "on" && w[2] != "off"))
            return in.fail("padlink wants on|off");
        ev.kind = w[2] == "on" ? Kind::PadAttached : Kind::PadRemoved;
        return true;
    }
    if (what == "screen") {
        ev.kind = Kind::ScreenSize;
        // xy has to come first, as the comparisons need both numbers read. 1280 by 720 passes;
        // 1280.5, 0 and 65537 don't.
        if (!xy(2) || ev.x < 1.0f || ev.y < 1.0f || ev.x > 65536.0f || ev.y > 65536.0f ||
            ev.x != std::floor(ev.x) || ev.y != std::floor(ev.y))
            return in.fail("screen wants a width and a height in whole pixels");
        return true;
    }
    return in.fail("unknown entry \"" + std::string(what) + "\"");
}

bool readPose(Reader& in, std::uint32_t frame, PoseSample& p) {
    constexpr std::size_t kLocomotive = 11, kCar = 7;
    const auto& w = in.words;
    const auto numbers = [&](std::size_t from, std::size_t count, float* v) {
        for (std::size_t i = 0; i < count; ++i)
            if (!parse(w[from + i], v[i])) return false;
        return true;
    };
    float v[8];
    // The length is tested first because the subtractions below are unsigned and would wrap on a
    // short line. 25 words leave 14, which is two cars; 24 leave 13, which is no whole number of
    // cars. A line of 11 words, as in format 1, is a pose without cars.
    if (w.size() < kLocomotive || (w.size() - kLocomotive) % kCar != 0 ||
        (w.size() - kLocomotive) / kCar > kMaxRecordedCars || !parse(w[2], p.levelSeconds) ||
        p.levelSeconds < 0.0 || !numbers(3, 8, v))
        return in.fail("pose wants a time, eight numbers and seven more for each car");
    p.frame = frame;
    p.position = {v[0], v[1], v[2]};
    p.rotation = glm::quat(v[3], v[4], v[5], v[6]);
    p.distance = v[7];
    for (std::size_t at = kLocomotive; at < w.size(); at += kCar) {
        if (!numbers(at, kCar, v))
            return in.fail("pose wants a time, eight numbers and seven more for each car");
        p.cars.push_back({{v[0], v[1], v[2]}, glm::quat(v[3], v[4], v[5], v[6])});
    }
    return true;
}

// Reads up to and including the "frames" line, so the next call of next() gives the first line of
// the body. The fields must come in the order in which `write` puts them.
bool readHeader(Reader& in, Recording& r) {
    // Gives the value of the next line if it has this name. Otherwise the comma first records the
    // error and then returns nullopt, so the callers below only have to return false.
    const auto field = [&](std::string_view name) -> std::optional<std::string_view> {
        if (!in.next())
            return in.fail("the recording ends before its " + std::string(name)), std::nullopt;
        if (in.words.size() != 2 || in.words[0] != name || in.words[1].empty())
            return in.fail("expected \"" + std::string(name) + " VALUE\""), std::nullopt;
        return in.words[1];
    };
    if (!in.next() || in.words.size() != 2 || in.words[0] != kMagic)
        return in.fail("not a Tracklight recording");
    // Format 2 only added the cars to the pose lines: a format 1 text reads the same way.
    int format = 0;
    if (!parse(in.words[1], format) || format < 1 || format > kRecordingFormat)
        return in.fail("a recording of format " + std::string(in.words[1]) +
                       "; this game reads formats 1 to " + std::to_string(kRecordingFormat));
    std::optional<std::string_view> v;
    if (!(v = field("game"))) return false;
    r.gameVersion = *v;
    if (!(v = field("content"))) return false;
    r.contentChecksum = *v;
    if (!(v = field("scene"))) return false;
    r.scene = *v;
    if (!(v = field("seed"))) return false;
    if (!parse(*v, r.seed)) return in.fail("the seed is not a number");
    // The loop ends by reading one line too many, and that line, still in `words`, should be
    // "frames". If the text ran out instead, `words` still holds the line before, which fails the
    // check after the loop.
    while (in.next() && in.words[0] == "setting") {
        RecordedSetting s;
        if (in.words.size() != 4 || in.words[1].empty())
            return in.fail("setting wants KEY i|t VALUE");
        s.key = in.words[1];
        if (in.words[2] == "i") {
            std::int32_t i = 0;
            if (!parse(in.words[3], i)) return in.fail("the setting's value is not an integer");
            s.value = i;
        } else if (in.words[2] == "t") {
            const auto bytes = base64Decode(in.words[3]);
            if (!bytes) return in.fail("the setting's text is not Base64");
            s.value = std::string(bytes->begin(), bytes->end());
        } else {
            return in.fail("setting wants KEY i|t VALUE");
        }
        r.settings.push_back(std::move(s));
    }
    if (in.words.size() != 2 || in.words[0] != "frames" || !parse(in.words[1], r.frames))
        return in.fail("expected \"frames N\"");
    return true;
}

std::variant<Recording, RecordingError> read(std::string_view text) {
    Reader in;
    Recording r;
    if (text.size() > kMaxRecordingBytes) return RecordingError{"the recording is too large"};
    // The checksum first: a damaged text is refused before anything is read from it.
    const std::size_t sumAt = text.rfind("sum ");
    if (sumAt == std::string_view::npos || (sumAt > 0 && text[sumAt - 1] != '\n'))
        return RecordingError{"the recording has no checksum line: it is cut short"};
    std::string_view sum = text.substr(sumAt + 4);
    // The final line break may be missing. Anything else after the sixteen digits makes the
    // comparison fail.
    if (!sum.empty() && sum.back() == '\n') sum.remove_suffix(1);
    if (sum != hex16(fnv1a(text.substr(0, sumAt))))
        return RecordingError{"the recording's checksum does not match: it is damaged"};
    in.rest = text.substr(0, sumAt);
    if (!readHeader(in, r)) return RecordingError{in.error};
    std::uint32_t lastFrame = 0;
    // A result may only stand on the first line after the header. Further down, "result" is taken
    // for a frame count and refused, since it isn't a number.
    bool haveResultSlot = true;
    while (in.next()) {
        const auto& w = in.words;
        if (haveResultSlot && w[0] == "result") {
            haveResultSlot = false;
            RecordedResult res;
            if (w.size() != 5 || (w[1] != "completed" && w[1] != "failed" && w[1] != "running") ||
                !parse(w[2], res.stars) || !parse(w[3], res.xp) || !parse(w[4], res.levelSeconds))
                return RecordingError{(in.fail("result wants OUTCOME STARS XP SECONDS"), in.error)};
            res.outcome = w[1];
            r.result = res;
            continue;
        }
        haveResultSlot = false;
        std::uint32_t delta = 0;
        if (w.size() < 2 || !parse(w[0], delta))
            return RecordingError{(in.fail("expected a frame count and an entry"), in.error)};
        // `lastFrame` never passes `r.frames`, so this subtraction can't wrap, while `lastFrame +
        // delta` could with a huge delta. With 100 frames and the last entry at 90, a delta of 10
        // is still taken and 11 is refused.
        if (delta > r.frames - lastFrame)
            return RecordingError{(in.fail("an entry after the recording's last frame"), in.error)};
        const std::uint32_t frame = lastFrame + delta;
        lastFrame = frame;
        if (w[1] == "dt") {
            FrameTime t{frame, 0.0};
            if (w.size() != 3 || !parse(w[2], t.seconds) || t.seconds <= 0.0 || t.seconds > 3600.0)
                return RecordingError{(in.fail("dt wants seconds above 0"), in.error)};
            r.frameTimes.push_back(t);
        } else if (w[1] == "pose") {
            PoseSample p;
            if (!readPose(in, frame, p)) return RecordingError{in.error};
            // Pose frames must rise strictly, while several events may share a frame.
            if (!r.poses.empty() && p.frame <= r.poses.back().frame)
                return RecordingError{(in.fail("two poses after one frame"), in.error)};
            r.poses.push_back(p);
        } else {
            RecordedEvent e;
            if (!readEvent(in, frame, e)) return RecordingError{in.error};
            r.events.push_back(std::move(e));
        }
    }
    return r;
}

} // namespace

// [SECTION] The public functions

double Recording::frameSeconds(std::uint32_t frame) const {
    // Holds for the frames before the first entry, and for all of them if there is none.
    double seconds = 1.0 / 60.0;
    for (const FrameTime& t : frameTimes) {
        // An entry counts from its frame until the next one, so the list must be in frame order.
        // With 0.016 at frame 0 and 0.033 at frame 10, frame 9 gives 0.016 and frame 10 gives
        // 0.033.
        if (t.frame > frame) break;
        seconds = t.seconds;
    }
    return seconds;
}

std::string writeRecording(const Recording& recording) {
    return write(recording, true);
}

// The checksum is taken over the text without the poses, so the result is a complete recording
// that readRecording accepts like the full one.
std::string writeRecordingInputs(const Recording& recording) {
    return write(recording, false);
}

// The recording holds its own copies of all strings, so the text may go once this returns.
std::variant<Recording, RecordingError> readRecording(std::string_view text) {
    return read(text);
}

} // namespace tl
