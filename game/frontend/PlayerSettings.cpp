/*
 * Turns the raw integers of the preference store into settled values: volumes are clamped on both
 * writing and reading, a switch is on for any non-zero number, and a quality is mapped to a set of
 * render limits. applyStored gathers these reads and pushes them into the audio system, the shared
 * mute flag and the render settings. Writing a setting changes the store alone, so a new volume or
 * quality takes effect only once applyStored runs.
 */
#include "game/frontend/PlayerSettings.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/Mute.h"

namespace game::settings {

int volume(const tl::Prefs& prefs, std::string_view key) {
    return std::clamp(prefs.getInt(key, kFullVolume), 0, kFullVolume);
}

void setVolume(tl::Prefs& prefs, std::string_view key, int value) {
    prefs.setInt(key, std::clamp(value, 0, kFullVolume));
}

bool flag(const tl::Prefs& prefs, std::string_view key, bool fallback) {
    return prefs.getInt(key, fallback ? 1 : 0) != 0;
}

bool muted(const tl::Prefs& prefs) {
    return flag(prefs, keys::SettingsMute, false);
}
bool ghost(const tl::Prefs& prefs) {
    return flag(prefs, keys::SettingsGhost, true);
}

bool stopTones(const tl::Prefs& prefs) {
    return flag(prefs, keys::SettingsStopTones, true);
}
bool showFps(const tl::Prefs& prefs) {
    return flag(prefs, keys::SettingsShowFps, false);
}

std::optional<Quality> graphicsQuality(const tl::Prefs& prefs) {
    if (!prefs.hasKey(keys::SettingsGraphicsQuality)) return std::nullopt;
    // The clamp keeps the cast within the three enumerators: a stored 7 reads as High and a stored
    // -1 as Low.
    return static_cast<Quality>(std::clamp(prefs.getInt(keys::SettingsGraphicsQuality), 0, 2));
}

Quality qualityForFrameTime(double milliseconds) {
    // Both bounds are inclusive: 20.0 ms is still High, 20.1 ms is Medium and 40.1 ms is Low.
    if (milliseconds <= 20.0) return Quality::High;
    if (milliseconds <= 40.0) return Quality::Medium;
    return Quality::Low;
}

QualityLook lookOf(std::optional<Quality> quality) {
    switch (quality.value_or(Quality::High)) {
    case Quality::Low:
        return {false, 1024, 600.0f, 1.0f / 3.0f};
    case Quality::Medium:
        return {true, 1024, 1200.0f, 2.0f / 3.0f};
    case Quality::High:
        // High leaves the switch for the shared return below, which also catches a value outside
        // the enumerators, so each path yields a look.
        break;
    }
    return {true, 4096, 0.0f, 1.0f};
}

void applyStored(tl::Engine& engine) {
    const tl::Prefs& prefs = engine.prefs();
    tl::Audio& audio = engine.system<tl::Audio>();
    const auto unit = [&](std::string_view key) {
        // Maps 0..100 onto 0..1: a stored 45 becomes 0.45.
        return static_cast<float>(volume(prefs, key)) / static_cast<float>(kFullVolume);
    };
    audio.setMasterVolume(unit(keys::SettingsMasterVolume));
    audio.setGroupVolume(tl::AudioGroup::Music, unit(keys::SettingsMusicVolume));
    audio.setGroupVolume(tl::AudioGroup::Effects, unit(keys::SettingsEffectsVolume));
    Mute::mute = muted(prefs);
    audio.setMuted(Mute::mute);

    const QualityLook look = lookOf(graphicsQuality(prefs));
    auto& render = engine.system<tl::RenderSettings>();
    render.allowShadows = look.shadows;
    render.maxShadowMapSize = look.shadowMapSize;
    render.drawDistance = look.drawDistance;
}

} // namespace game::settings
