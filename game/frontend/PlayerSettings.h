#pragma once
/// The player's own settings: volumes, mute, the stop-guidance tones, the frames-per-second
/// counter and the graphics quality, kept in the settings store under keys of their own
/// ("Settings…", game/core/PrefKeys.h) and read with their defaults here. Stored values out of
/// range are brought into it, never trusted as they are.
#include <optional>
#include <string_view>

namespace tl {
class Engine;
class Prefs;
} // namespace tl

namespace game::settings {

inline constexpr int kFullVolume = 100;

/// A stored volume, 0..100; 100 when absent.
int volume(const tl::Prefs& prefs, std::string_view key);
void setVolume(tl::Prefs& prefs, std::string_view key, int volume);
/// A stored 0/1 switch, with its default when absent (any value but 0 counts as on).
bool flag(const tl::Prefs& prefs, std::string_view key, bool fallback);
bool muted(const tl::Prefs& prefs);
bool stopTones(const tl::Prefs& prefs);
bool showFps(const tl::Prefs& prefs);
/// "SettingsGhost": the ghost of the level's best run; on by default.
bool ghost(const tl::Prefs& prefs);

enum class Quality { Low = 0, Medium = 1, High = 2 };
/// The stored quality; none until it has been measured or chosen.
std::optional<Quality> graphicsQuality(const tl::Prefs& prefs);
/// The quality for a device that draws a 3D frame in `milliseconds` (a typical one of the
/// first frames): high up to 20 ms, medium up to 40 ms, low beyond.
Quality qualityForFrameTime(double milliseconds);
/// What a quality changes: whether the sun casts shadows and on how large a map, how far the
/// cameras draw (metres, 0 for as far as they see), and the share of a route's trees planted.
struct QualityLook {
    bool shadows;
    int shadowMapSize;
    float drawDistance;
    float treeShare;
};
/// The look of a quality; with none stored, the full look (what headless runs and tests build).
QualityLook lookOf(std::optional<Quality> quality);

/// Puts the stored volumes and mute into the engine's sound, and the stored quality's look into
/// its render settings. Every scene calls it through its sound manager, so a run starts with
/// what the player chose in an earlier one.
void applyStored(tl::Engine& engine);

} // namespace game::settings
