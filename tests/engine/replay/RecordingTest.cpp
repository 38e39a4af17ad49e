// Recordings and run codes: what is written reads back the same, and damaged or foreign input
// is refused with a reason, never half read.
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "engine/replay/PackedRun.h"
#include "engine/replay/Recording.h"
#include "engine/replay/RunCode.h"

namespace {

using tl::InputEvent;
using InputKind = tl::InputEvent::Kind;

// A recording with every kind of entry.
tl::Recording sample() {
    // Other tests search the written text for exact fragments of these values, so a change here
    // must be carried over to them. Entries are written with the frames passed since the entry
    // before, across events, frame times and poses alike: the time at frame 120 follows an event
    // at frame 10 and becomes "110 dt", and the pose at 399 follows the time at 201 and becomes
    // "198 pose".
    tl::Recording r;
    r.gameVersion = "1.2.3";
    r.contentChecksum = "00ff00ff00ff00ff";
    r.scene = "Level3";
    // The largest 64-bit value, which a signed or floating-point reading would spoil.
    r.seed = 18446744073709551615ull;
    // The text holds blanks, an equals sign and a line break, so it cannot stand raw in a format
    // read line by line.
    r.settings = {{"SelTrain", 4}, {"SettingsKeyBindings", std::string("W=Up S=Down\nodd text")}};
    r.frames = 400;
    // A fixed step, and a window's measured frames (whole nanoseconds).
    r.frameTimes = {{0, 1.0 / 60.0}, {120, 0.0123456789}, {200, 0.016671234}, {201, 0.016659876}};
    // Frames never decrease, and several entries share one so that steps of zero occur. Values
    // such as 0.1f and 1e-7f have no exact short decimal form and show whether the text keeps
    // enough digits. The last name contains a blank.
    r.events = {
        {3, {}, {InputKind::KeyDown, static_cast<int>(tl::Key::Space), 0, 0}},
        {3, {}, {InputKind::KeyUp, static_cast<int>(tl::Key::Num7), 0, 0}},
        {4, {}, {InputKind::PointerDown, tl::Input::kMousePointerId, 640.25f, 0.1f}},
        {4, {}, {InputKind::PointerMove, tl::Input::kMousePointerId, -3.0f, 1e-7f}},
        {5, {}, {InputKind::PointerUp, tl::Input::kMousePointerId, 1.0f, 2.0f}},
        {6, {}, {InputKind::TouchBegin, 100, 10.5f, 20.5f}},
        {6, {}, {InputKind::TouchMove, 100, 11.5f, 21.5f}},
        {7, {}, {InputKind::TouchEnd, 100, 12.0f, 22.0f}},
        {7, {}, {InputKind::TouchCancel, 43, 0, 0}},
        {8, {}, {InputKind::PadAttached, 0, 0, 0}},
        {8, {}, {InputKind::PadDown, static_cast<int>(tl::PadButton::DpadLeft), 0, 0}},
        {9, {}, {InputKind::PadUp, static_cast<int>(tl::PadButton::Start), 0, 0}},
        {9, {}, {InputKind::PadAxis, static_cast<int>(tl::PadAxis::RightTrigger), 0.333f, 0}},
        {9, {}, {InputKind::PadRemoved, 0, 0, 0}},
        {10, {}, {InputKind::ScreenSize, 0, 1920.0f, 1080.0f}},
        {10, "Accel Slider", {InputKind::KeyDown, 0, 0.57f, 0}},
    };
    // One pose has two cars and one has none. The second car's 3e5 - 40.5 is the 299959.5 that the
    // case of a shortened pose searches for. Frame 399 is the last that 400 frames allow.
    r.poses = {{3,
                0.05,
                {1.5f, -2.0f, 3e5f},
                glm::quat(0.7f, 0.1f, 0.2f, 0.3f),
                12.5f,
                {{{1.5f, -2.0f, 3e5f - 18.25f}, glm::quat(0.7f, 0.1f, 0.2f, 0.3f)},
                 {{1.0f, -2.0f, 3e5f - 40.5f}, glm::quat(0.6f, 0.0f, 0.3f, -0.1f)}}},
               {399, 6.65, {0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.0f, {}}};
    r.result = tl::RecordedResult{"completed", 2, 140, 6.65};
    return r;
}

std::string refusal(std::string_view text) {
    // An accepted text gives no message, so a case that should have been refused fails its search
    // for the expected words.
    const auto r = tl::readRecording(text);
    const auto* e = std::get_if<tl::RecordingError>(&r);
    return e ? e->message : "";
}

// Rewrites the last line's checksum so that a test can damage the body on purpose.
std::string resealed(std::string text) {
    // The text must contain "sum ". Without it rfind returns npos and resize throws, which is why
    // even the foreign text passed in below ends with such a line.
    text.resize(text.rfind("sum "));
    // A 64-bit FNV-1a over everything before the checksum line. It has to agree with the reader's
    // checksum, or each resealed case would stop at the mismatch instead of reaching the fault it
    // is about.
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up could be sign-extended and flip the upper bits of
        // the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    // Sixteen hex digits and the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return text + "sum " + hex + "\n";
}

std::string replacedAndResealed(std::string text, std::string_view from, std::string_view to) {
    // Replaces only the first match, so a fragment must be long enough to hit the intended line. A
    // fragment that is not found is reported as a failure, and the unchanged text is sealed again.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return resealed(text);
}

} // namespace

TEST(Recording, WhatIsWrittenReadsBackToTheBit) {
    const tl::Recording r = sample();
    const auto back = tl::readRecording(tl::writeRecording(r));
    ASSERT_TRUE(std::holds_alternative<tl::Recording>(back)) << refusal(tl::writeRecording(r));
    EXPECT_EQ(std::get<tl::Recording>(back), r);
    // A recording of format 1, whose poses hold the locomotive alone, still reads.
    tl::Recording locomotiveOnly = r;
    // Format 1 has no place for cars, so they are dropped first. After that, changing the number
    // in the header and resealing is enough to get an old recording.
    for (tl::PoseSample& p : locomotiveOnly.poses)
        p.cars.clear();
    const auto old = tl::readRecording(replacedAndResealed(
        tl::writeRecording(locomotiveOnly), "tracklight-recording 2", "tracklight-recording 1"));
    ASSERT_TRUE(std::holds_alternative<tl::Recording>(old));
    EXPECT_EQ(std::get<tl::Recording>(old), locomotiveOnly);
    // A frame time holds from its own frame until the next entry: 119 still takes the value set at
    // 0, and 120 is the first with the new one.
    EXPECT_DOUBLE_EQ(r.frameSeconds(119), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(r.frameSeconds(120), 0.0123456789);
}

TEST(Recording, DamagedOrForeignTextsAreRefusedWithTheirFault) {
    const std::string good = tl::writeRecording(sample());
    // Most texts are resealed after the damage, so the checksum passes and the check on the body
    // has to refuse them. The changed byte is the opposite: byte 10 is overwritten after sealing,
    // so the checksum itself fails. In "frame past the end", the step of 200 moves the last pose
    // from 201 + 198 = 399 to 401, beyond the 400 frames.
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty", "", "no checksum line"},
        {"cut short", good.substr(0, good.size() / 2), "no checksum line"},
        {"one byte changed", replacedAndResealed(good, "Level3", "Level4").replace(10, 1, "X"),
         "checksum does not match"},
        {"another format",
         replacedAndResealed(good, "tracklight-recording 2", "tracklight-recording 3"),
         "format 3; this game reads formats 1 to 2"},
        {"a car's pose cut short",
         replacedAndResealed(good, " 299959.5 0.6 0 0.3 -0.1", " 299959.5 0.6 0 0.3"),
         "seven more for each car"},
        {"not a recording", resealed("hello\nsum 0\n"), "not a Tracklight recording"},
        {"unknown key", replacedAndResealed(good, "key Space", "key Spaceship"), "line "},
        {"frame going back", replacedAndResealed(good, "0 touch 100 move", "-1 touch 100 move"),
         "expected a frame count"},
        {"frame past the end", replacedAndResealed(good, "198 pose", "200 pose"),
         "after the recording's last frame"},
        {"pose without numbers",
         replacedAndResealed(good, "198 pose 6.65 0 0", "198 pose 6.65 0 x"), "pose wants"},
        {"infinite position", replacedAndResealed(good, "pointer up 1 2", "pointer up inf 2"),
         "finite numbers"},
        {"a zero frame time", replacedAndResealed(good, "110 dt 0.0123456789", "110 dt 0"),
         "dt wants"},
        {"screen of no size", replacedAndResealed(good, "screen 1920 1080", "screen 0 1080"),
         "whole pixels"},
        {"setting text not Base64",
         replacedAndResealed(good, "setting SelTrain i 4", "setting SelTrain t !!"), "Base64"},
    };
    for (const auto& c : cases)
        EXPECT_NE(refusal(c.text).find(c.says), std::string::npos)
            << c.what << ": " << refusal(c.text);
}

TEST(RunCode, ARunsInputPacksIntoAShortCodeAndBack) {
    tl::Recording r = sample();
    const std::string code = tl::encodeRunCode(r);
    EXPECT_TRUE(code.starts_with("TL2"));
    EXPECT_EQ(
        code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos);
    // A chat program may wrap it.
    std::string wrapped = code;
    // The break and the blanks land inside the code, so the decoder has to skip white space
    // anywhere and not just at the ends.
    wrapped.insert(20, "\n  ");
    const auto back = tl::decodeRunCode(wrapped);
    ASSERT_TRUE(std::holds_alternative<tl::Recording>(back))
        << std::get<tl::RecordingError>(back).message;
    r.poses.clear(); // a code leaves them to the replay
    EXPECT_EQ(std::get<tl::Recording>(back), r);
}

// The code is a literal because encodeRunCode writes the TL2 kind, so a round trip would not reach
// the reading of TL1.
TEST(RunCode, CodesOfTheFirstKindStillRead) {
    // A recording's text, compressed: what codes held before they held packed runs.
    const auto r = tl::decodeRunCode(
        "TL1ogAAAHjaXYtBDoMgEADv-4r9QMkSKtY_9N4zZRdqVGgANf6-3tp0kjnMYVpxfprH-"
        "GqXIj4XHlNEDdEtgqQGReBz"
        "apIaEoXwK1QvSfAum8waqghjD6GcY8WBgJDPR5G2f4AhnOTAB3Le07fWN9R1QfMMV-6s75w1vb0xfADyAC9F");
    ASSERT_TRUE(std::holds_alternative<tl::Recording>(r))
        << std::get<tl::RecordingError>(r).message;
    const tl::Recording& got = std::get<tl::Recording>(r);
    EXPECT_EQ(got.scene, "Level1");
    EXPECT_EQ(got.seed, 7u);
    ASSERT_EQ(got.events.size(), 2u);
    EXPECT_EQ(got.events[1].frame, 60u);
}

TEST(RunCode, APackedRunHoldsEveryValueToTheBit) {
    // Values each way of writing one takes: recent ones, whole numbers (negative, beyond the
    // whole floats' exact range), -0, small steps and jumps, in positions, sliders and axes.
    tl::Recording r = sample();
    // From 16777216, which is 2 to the 24th, floats can no longer hold every whole number; the
    // next one is 16777218.
    const float values[] = {0.0f,       -0.0f,     1.0f, -3.0f,  16777216.0f, 16777218.0f,
                            0.9599994f, 0.986666f, 0.3f, 1e-30f, -123.456f,   862.8713f};
    // Starts after the sample's last event at frame 10, which keeps the frames in order.
    std::uint32_t frame = 11;
    // Twelve values paired with twelve give 144 rounds of three events, so each value is written
    // after many different predecessors.
    for (const float v : values)
        for (const float w : values) {
            r.events.push_back(
                {frame, {}, {InputKind::PointerMove, tl::Input::kMousePointerId, v, w}});
            r.events.push_back({frame, "AccelSlider", {InputKind::KeyDown, 0, v, 0}});
            r.events.push_back(
                {frame, {}, {InputKind::PadAxis, static_cast<int>(tl::PadAxis::LeftX), w, 0}});
            // Steps by 300, more than a byte can hold, whenever the frame is a multiple of 7: 11,
            // 12, 13, 14, then 314, 315 and 615.
            frame += frame % 7 == 0 ? 300 : 1; // frame counts within an event's byte and beyond
        }
    // The loop leaves frame beyond the last event, so this count covers them all.
    r.frames = frame + 1;
    // Packed runs carry no poses, so they must go before the comparison for equality.
    r.poses.clear();
    const auto back = tl::unpackRun(tl::packRun(r));
    ASSERT_TRUE(std::holds_alternative<tl::Recording>(back))
        << std::get<tl::RecordingError>(back).message;
    const tl::Recording& got = std::get<tl::Recording>(back);
    ASSERT_EQ(got.events.size(), r.events.size());
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        // Compares bit patterns because 0 and -0 are equal as floats, and the comparison of whole
        // recordings below would not tell them apart.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.events[i].input.x),
                  std::bit_cast<std::uint32_t>(r.events[i].input.x))
            << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.events[i].input.y),
                  std::bit_cast<std::uint32_t>(r.events[i].input.y))
            << i;
    }
    EXPECT_EQ(got, r);

    // Cut anywhere, or followed by more, the bytes are refused, never half read.
    const std::vector<std::uint8_t> bytes = tl::packRun(sample());
    // Tries each proper prefix, from no bytes up to one short of the full run.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_TRUE(
            std::holds_alternative<tl::RecordingError>(tl::unpackRun(std::span(bytes.data(), n))))
            << n;
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    const auto more = tl::unpackRun(longer);
    ASSERT_TRUE(std::holds_alternative<tl::RecordingError>(more));
    EXPECT_NE(std::get<tl::RecordingError>(more).message.find("past its last event"),
              std::string::npos);
}

TEST(RunCode, MalformedCodesAreRefusedWithAMessage) {
    const std::string good = tl::encodeRunCode(sample());
    // Builds a code by hand: the declared length as four bytes, lowest first, then the body, in
    // URL-safe Base64 behind the prefix. A length of 300 becomes 2c 01 00 00.
    const auto packed = [](std::uint32_t declared, std::string_view body) {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(declared >> (8 * i)));
        bytes.insert(bytes.end(), body.begin(), body.end());
        return "TL2" + tl::base64UrlEncode(bytes);
    };
    // A real stream of the sample's text, declared longer and shorter than it is.
    const std::vector<std::uint8_t> goodBytes = *tl::base64UrlDecode(good.substr(3));
    // Skips the four length bytes, leaving the bare compressed stream to be put behind other
    // lengths.
    const std::string stream(goodBytes.begin() + 4, goodBytes.end());
    // The true unpacked length, so adding 100 or taking away 10 gives a wrong claim in either
    // direction.
    const std::uint32_t length = static_cast<std::uint32_t>(tl::packRun(sample()).size());
    // The fixed seed gives the same noise on each run, since the standard defines this generator's
    // output. The TL2 prefix carries it past the check of the code's kind.
    std::mt19937 random(7);
    std::string noise = "TL2";
    for (int i = 0; i < 400; ++i)
        noise += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"[random() % 64];
    // Each case is meant to fail at a different stage. Cutting 40 characters removes about 30
    // bytes of the stream, the plus sign replaces one character so that the length stays the same,
    // and the last code exceeds the limit by the three characters of its prefix.
    const struct {
        const char* what;
        std::string code;
        const char* says;
    } cases[] = {
        {"empty", "", "not a Tracklight run code"},
        {"truncated", good.substr(0, good.size() - 40), "claims more than it holds"},
        {"wrong version", "TL3" + good.substr(3), "another version of the game"},
        {"a packed run read as a text", "TL1" + good.substr(3), "holds a bad run"},
        {"not a code at all", "hello there", "not a Tracklight run code"},
        {"a character outside the alphabet", good.substr(0, 10) + "+" + good.substr(11),
         "characters a code never has"},
        {"huge declared length", packed(0xffffffffu, stream), "claims 4294967295 bytes"},
        {"declared longer than it holds", packed(length + 100, stream),
         "claims more than it holds"},
        {"declared shorter than it holds", packed(length - 10, stream),
         "holds more than it claims"},
        {"random bytes", noise, "the run code"},
        {"too long to be one", "TL2" + std::string(tl::kMaxRunCodeChars, 'A'), "too long"},
    };
    for (const auto& c : cases) {
        const auto r = tl::decodeRunCode(c.code);
        const auto* e = std::get_if<tl::RecordingError>(&r);
        // An assertion, because the next line dereferences the pointer. The first code that is
        // accepted therefore ends the test.
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_NE(e->message.find(c.says), std::string::npos) << c.what << ": " << e->message;
    }
}
