#pragma once
/// A recording of one level as it was played: what the game needs to start the level the same
/// way again (seed, scene, frame time, the stored settings that steer play), every input call
/// frame by frame, the player's train's pose at fixed moments of the level's clock (for
/// checking a replay and for the ghost), and how the run ended. The text format is in
/// docs/replays.md; `writeRecording` and `readRecording` are exact inverses (floats written in
/// their shortest form that reads back to the same bits).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/input/Input.h"

namespace tl {

/// The format written; format 1 (poses of the locomotive alone) is still read.
inline constexpr int kRecordingFormat = 2;
/// The most cars a pose sample holds.
inline constexpr std::size_t kMaxRecordedCars = 64;
/// Readers refuse anything larger: a recording of a long session is far below it.
inline constexpr std::size_t kMaxRecordingBytes = 64u << 20;

struct RecordedEvent {
    std::uint32_t frame = 0;
    /// When non-empty, a tool set the on-screen slider of this name to `input.x` (an
    /// autopilot or a script does that, a finger does not); otherwise an input call.
    std::string slider;
    InputEvent input;
    bool operator==(const RecordedEvent&) const = default;
};

/// The frame time from `frame` on.
struct FrameTime {
    std::uint32_t frame = 0;
    double seconds = 0.0;
    bool operator==(const FrameTime&) const = default;
};

/// Where one car of the train stood.
struct CarPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const CarPose&) const = default;
};

/// Where the player's train stood after a frame, at a moment of the level's clock.
struct PoseSample {
    std::uint32_t frame = 0;
    /// Game seconds since the level started.
    double levelSeconds = 0.0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Metres the train has run since the level started.
    float distance = 0.0f;
    /// The cars behind the locomotive, front to back (none in recordings of format 1).
    std::vector<CarPose> cars;
    bool operator==(const PoseSample&) const = default;
};

struct RecordedSetting {
    std::string key;
    std::variant<std::int32_t, std::string> value;
    bool operator==(const RecordedSetting&) const = default;
};

/// How the run ended, when it did.
struct RecordedResult {
    std::string outcome; ///< "completed", "failed" or "running"
    int stars = 0;
    int xp = 0;
    double levelSeconds = 0.0;
    bool operator==(const RecordedResult&) const = default;
};

struct Recording {
    std::string gameVersion;
    std::string contentChecksum;
    std::string scene;
    std::uint64_t seed = 1;
    std::vector<RecordedSetting> settings;
    std::vector<FrameTime> frameTimes;
    std::vector<RecordedEvent> events; ///< in call order, frames never decreasing
    std::vector<PoseSample> poses;     ///< frames increasing
    std::uint32_t frames = 0;          ///< frames the run lasted
    std::optional<RecordedResult> result;
    bool operator==(const Recording&) const = default;

    /// The frame time of `frame` (the last FrameTime at or before it; 1/60 s before any).
    double frameSeconds(std::uint32_t frame) const;
};

/// The recording as text, ending with a checksum line.
std::string writeRecording(const Recording& recording);
/// Writes it without the pose samples (what a run code carries: a replay makes them again).
std::string writeRecordingInputs(const Recording& recording);

struct RecordingError {
    std::string message; ///< e.g. "line 12: unknown key \"Foo\""
};
/// Reads a text written by writeRecording. Every field is checked: the format's version, the
/// checksum, names and ranges of every event, frames in order; the first fault is returned.
std::variant<Recording, RecordingError> readRecording(std::string_view text);

} // namespace tl
