#pragma once
/// Every sound clip the game plays, made by our own synthesiser (no recorded assets), by name.
///
///   content::SoundBank bank;
///   source.setClip(bank.get(content::clips::kEngineIdle));
///   manager.SoundClips = content::effectClips(bank); // indices 0 horn … 6 siren
///
/// Clips are mono at 44.1 kHz, peak-normalised below full scale, and the same bytes on every
/// run. Loops (clipLoops) are cut to repeat without a seam. Making all of them takes a few hundred
/// milliseconds of CPU, so a SoundBank makes each on first request and keeps it.
#include <array>
#include <future>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/core/Effects.h"

namespace content {

namespace clips {
inline constexpr std::string_view kEngineIdle = "EngineIdle";     ///< idle engine, loop
inline constexpr std::string_view kEngineMoving = "EngineMoving"; ///< moving train, loop
/// The moving loop with rain on the roof, loop.
inline constexpr std::string_view kEngineMovingRain = "EngineMovingRain";
inline constexpr std::string_view kHorn = "Horn";
inline constexpr std::string_view kBrake = "Brake"; ///< brake squeal and hiss
inline constexpr std::string_view kCrash = "Crash";
inline constexpr std::string_view kButtonClick = "ButtonClick";
inline constexpr std::string_view kDoorOpen = "DoorOpen";
inline constexpr std::string_view kDoorClose = "DoorClose";
inline constexpr std::string_view kSiren = "Siren"; ///< level-crossing bell
/// The sound resource the brake button plays at the camera (an air-brake release).
inline constexpr std::string_view kBrakeLegacy = "BRAKE";
/// Stop guidance: the beep that quickens towards the stopping spot, and the steady tone
/// (loop) once the train stands in it.
inline constexpr std::string_view kStopBeep = "StopBeep";
inline constexpr std::string_view kStopTone = "StopTone";
/// Wheels over one rail joint, and the wind of the train's speed (loop).
inline constexpr std::string_view kWheelClatter = "WheelClatter";
inline constexpr std::string_view kWind = "Wind";
inline constexpr std::string_view kMenuMusic = "MenuMusic";                   ///< loop
inline constexpr std::string_view kGarageMusic = "GarageMusic";               ///< loop
inline constexpr std::string_view kLevelCompleteMusic = "LevelCompleteMusic"; ///< jingle
inline constexpr std::string_view kLevelFailMusic = "LevelFailMusic";         ///< jingle
} // namespace clips

/// The background sound manager's effect clips in the order of game::Effect.
inline constexpr std::array<std::string_view, game::kEffectCount> kEffectClipOrder = {
    clips::kHorn,     clips::kBrake,     clips::kCrash, clips::kButtonClick,
    clips::kDoorOpen, clips::kDoorClose, clips::kSiren};
static_assert(kEffectClipOrder[game::effectIndex(game::Effect::Horn)] == clips::kHorn);
static_assert(kEffectClipOrder[game::effectIndex(game::Effect::Brake)] == clips::kBrake);
static_assert(kEffectClipOrder[game::effectIndex(game::Effect::Crash)] == clips::kCrash);
static_assert(kEffectClipOrder[game::effectIndex(game::Effect::ButtonClick)] ==
              clips::kButtonClick);
static_assert(kEffectClipOrder[game::effectIndex(game::Effect::DoorOpen)] == clips::kDoorOpen);
static_assert(kEffectClipOrder[game::effectIndex(game::Effect::DoorClose)] == clips::kDoorClose);
static_assert(kEffectClipOrder[game::effectIndex(game::Effect::Siren)] == clips::kSiren);
/// Its music clips in number order: 0 menu, 1 garage, 2 level complete, 3 level fail.
inline constexpr std::array<std::string_view, 4> kMusicClipOrder = {
    clips::kMenuMusic, clips::kGarageMusic, clips::kLevelCompleteMusic, clips::kLevelFailMusic};

/// Every clip name, in a fixed order.
std::span<const std::string_view> clipNames();
/// Whether the clip is made to loop (the engine loops and the menu and garage music).
/// Throws std::invalid_argument for a name that is not a clip.
bool clipLoops(std::string_view name);
/// Makes the named clip afresh. Throws std::invalid_argument, listing the known names, for a
/// name that is not a clip.
tl::ClipPtr makeClip(std::string_view name);

/// Clips made on first request and shared afterwards. Each is made on a worker thread and
/// handed out at once, before its samples exist (see tl::AudioClip's clip being made): the
/// first use of its samples waits for them, so building a scene never waits for its sounds.
/// Each clip is a pure function of its name, so the bytes are the same however they are made.
/// Used from one thread.
class SoundBank {
  public:
    SoundBank() = default;
    /// Waits for the clips still being made.
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    /// The named clip (see makeClip for the errors), perhaps still being made.
    tl::ClipPtr get(std::string_view name);
    /// Starts making, on worker threads, each named clip not yet made or under way. A bad name
    /// throws here, before anything starts.
    void makeAhead(std::span<const std::string_view> names);

  private:
    std::map<std::string, tl::ClipPtr, std::less<>> m_clips;
    std::vector<std::shared_future<tl::ClipPtr>> m_making;
};

/// The clips of `order` from `bank`, in that order (for the sound manager's clip arrays), made
/// side by side.
std::vector<tl::ClipPtr> clipsInOrder(SoundBank& bank, std::span<const std::string_view> order);

} // namespace content
