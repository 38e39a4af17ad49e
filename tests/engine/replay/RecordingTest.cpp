// Recordings and run codes: what is written reads back the same, and damaged or foreign input
// is refused with a reason, never half read.
#include <gtest/gtest.h>

#include <random>

#include "engine/replay/Recording.h"
#include "engine/replay/RunCode.h"

namespace {

using tl::InputEvent;
using Kind = tl::InputEvent::Kind;

// A recording with every kind of entry.
tl::Recording sample() {
    tl::Recording r;
    r.gameVersion = "1.2.3";
    r.contentChecksum = "00ff00ff00ff00ff";
    r.scene = "Level3";
    r.seed = 18446744073709551615ull;
    r.settings = {{"SelTrain", 4}, {"SettingsKeyBindings", std::string("W=Up S=Down\nodd text")}};
    r.frames = 400;
    r.frameTimes = {{0, 1.0 / 60.0}, {120, 0.0123456789}};
    r.events = {
        {3, {}, {Kind::KeyDown, static_cast<int>(tl::Key::Space), 0, 0}},
        {3, {}, {Kind::KeyUp, static_cast<int>(tl::Key::Num7), 0, 0}},
        {4, {}, {Kind::PointerDown, tl::Input::kMousePointerId, 640.25f, 0.1f}},
        {4, {}, {Kind::PointerMove, tl::Input::kMousePointerId, -3.0f, 1e-7f}},
        {5, {}, {Kind::PointerUp, tl::Input::kMousePointerId, 1.0f, 2.0f}},
        {6, {}, {Kind::TouchBegin, 100, 10.5f, 20.5f}},
        {6, {}, {Kind::TouchMove, 100, 11.5f, 21.5f}},
        {7, {}, {Kind::TouchEnd, 100, 12.0f, 22.0f}},
        {7, {}, {Kind::TouchCancel, 43, 0, 0}},
        {8, {}, {Kind::PadAttached, 0, 0, 0}},
        {8, {}, {Kind::PadDown, static_cast<int>(tl::PadButton::DpadLeft), 0, 0}},
        {9, {}, {Kind::PadUp, static_cast<int>(tl::PadButton::Start), 0, 0}},
        {9, {}, {Kind::PadAxis, static_cast<int>(tl::PadAxis::RightTrigger), 0.333f, 0}},
        {9, {}, {Kind::PadRemoved, 0, 0, 0}},
        {10, {}, {Kind::ScreenSize, 0, 1920.0f, 1080.0f}},
        {10, "Accel Slider", {Kind::KeyDown, 0, 0.57f, 0}},
    };
    r.poses = {{3, 0.05, {1.5f, -2.0f, 3e5f}, glm::quat(0.7f, 0.1f, 0.2f, 0.3f), 12.5f},
               {399, 6.65, {0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.0f}};
    r.result = tl::RecordedResult{"completed", 2, 140, 6.65};
    return r;
}

std::string refusal(std::string_view text) {
    const auto r = tl::readRecording(text);
    const auto* e = std::get_if<tl::RecordingError>(&r);
    return e ? e->message : "";
}

// Rewrites the last line's checksum so that a test can damage the body on purpose.
std::string resealed(std::string text) {
    text.resize(text.rfind("sum "));
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return text + "sum " + hex + "\n";
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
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
    EXPECT_DOUBLE_EQ(r.frameSeconds(119), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(r.frameSeconds(120), 0.0123456789);
}

TEST(Recording, DamagedOrForeignTextsAreRefusedWithTheirFault) {
    const std::string good = tl::writeRecording(sample());
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty", "", "no checksum line"},
        {"cut short", good.substr(0, good.size() / 2), "no checksum line"},
        {"one byte changed", replaced(good, "Level3", "Level4").replace(10, 1, "X"),
         "checksum does not match"},
        {"another format", replaced(good, "tracklight-recording 1", "tracklight-recording 2"),
         "format 2; this game reads format 1"},
        {"not a recording", resealed("hello\nsum 0\n"), "not a Tracklight recording"},
        {"unknown key", replaced(good, "key Space", "key Spaceship"), "line "},
        {"frame going back", replaced(good, "0 touch 100 move", "-1 touch 100 move"),
         "expected a frame count"},
        {"frame past the end", replaced(good, "279 pose", "281 pose"),
         "after the recording's last frame"},
        {"pose without numbers", replaced(good, "279 pose 6.65 0 0", "279 pose 6.65 0 x"),
         "pose wants"},
        {"infinite position", replaced(good, "pointer up 1 2", "pointer up inf 2"),
         "finite numbers"},
        {"a zero frame time", replaced(good, "110 dt 0.0123456789", "110 dt 0"), "dt wants"},
        {"screen of no size", replaced(good, "screen 1920 1080", "screen 0 1080"), "whole pixels"},
        {"setting text not Base64", replaced(good, "setting SelTrain i 4", "setting SelTrain t !!"),
         "Base64"},
    };
    for (const auto& c : cases)
        EXPECT_NE(refusal(c.text).find(c.says), std::string::npos)
            << c.what << ": " << refusal(c.text);
}

TEST(RunCode, ARunsInputPacksIntoAShortCodeAndBack) {
    tl::Recording r = sample();
    const std::string code = tl::encodeRunCode(r);
    EXPECT_TRUE(code.starts_with("TL1"));
    EXPECT_EQ(
        code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos);
    // A chat program may wrap it.
    std::string wrapped = code;
    wrapped.insert(20, "\n  ");
    const auto back = tl::decodeRunCode(wrapped);
    ASSERT_TRUE(std::holds_alternative<tl::Recording>(back))
        << std::get<tl::RecordingError>(back).message;
    r.poses.clear(); // a code leaves them to the replay
    EXPECT_EQ(std::get<tl::Recording>(back), r);
}

TEST(RunCode, MalformedCodesAreRefusedWithAMessage) {
    const std::string good = tl::encodeRunCode(sample());
    const auto packed = [](std::uint32_t declared, std::string_view body) {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(declared >> (8 * i)));
        bytes.insert(bytes.end(), body.begin(), body.end());
        return "TL1" + tl::base64UrlEncode(bytes);
    };
    // A real stream of the sample's text, declared longer and shorter than it is.
    const std::vector<std::uint8_t> goodBytes = *tl::base64UrlDecode(good.substr(3));
    const std::string stream(goodBytes.begin() + 4, goodBytes.end());
    const std::uint32_t length =
        static_cast<std::uint32_t>(tl::writeRecordingInputs(sample()).size());
    std::mt19937 random(7);
    std::string noise = "TL1";
    for (int i = 0; i < 400; ++i)
        noise += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"[random() % 64];
    const struct {
        const char* what;
        std::string code;
        const char* says;
    } cases[] = {
        {"empty", "", "not a Tracklight run code"},
        {"truncated", good.substr(0, good.size() - 40), "claims more than it holds"},
        {"wrong version", "TL2" + good.substr(3), "another version of the game"},
        {"not a code at all", "hello there", "not a Tracklight run code"},
        {"a character outside the alphabet", good.substr(0, 10) + "+" + good.substr(11),
         "characters a code never has"},
        {"huge declared length", packed(0xffffffffu, stream), "claims 4294967295 bytes"},
        {"declared longer than it holds", packed(length + 100, stream),
         "claims more than it holds"},
        {"declared shorter than it holds", packed(length - 100, stream),
         "holds more than it claims"},
        {"random bytes", noise, "the run code"},
        {"too long to be one", "TL1" + std::string(tl::kMaxRunCodeChars, 'A'), "too long"},
    };
    for (const auto& c : cases) {
        const auto r = tl::decodeRunCode(c.code);
        const auto* e = std::get_if<tl::RecordingError>(&r);
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_NE(e->message.find(c.says), std::string::npos) << c.what << ": " << e->message;
    }
}
