/*
 * Picks a graphics quality from measured frame times when none is stored yet. update gathers
 * frames across calls: it waits until something is drawn, lets the settling time pass, collects
 * samples and then stores and applies the result. m_done ends the work for good.
 */
#include "game/frontend/GraphicsQualityProbe.h"

#include <algorithm>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/PlayerSettings.h"

namespace game {

void GraphicsQualityProbe::update() {
    if (m_done) return;
    tl::Engine& eng = engine();
    const tl::Renderer* renderer = eng.findSystem<tl::Renderer>();
    const double frame = eng.time().unscaledDeltaTime();
    m_seconds += frame;
    // The frame that just began follows the one the renderer drew last.
    if (!renderer || !renderer->hasContext() || renderer->stats().visibleObjects == 0) return;
    // Checked on each drawn frame until the probe is done, so a quality stored in the meantime
    // wins over the measurement.
    if (eng.prefs().hasKey(keys::SettingsGraphicsQuality)) {
        m_done = true;
        return;
    }
    if (m_seconds < kSettleSeconds) return;
    m_frameMilliseconds.push_back(frame * 1000.0);
    m_measured += frame;
    if (m_measured < kMeasureSeconds) return;

    m_done = true;
    auto middle =
        m_frameMilliseconds.begin() + static_cast<std::ptrdiff_t>(m_frameMilliseconds.size() / 2);
    // Takes the middle value, not the mean, so a few slow frames hardly count: 16, 17, 18 and 90
    // give 18, where the mean would be about 35. The list holds at least the frame just added, so
    // middle is a valid element.
    std::nth_element(m_frameMilliseconds.begin(), middle, m_frameMilliseconds.end());
    const settings::Quality quality = settings::qualityForFrameTime(*middle);
    eng.prefs().setInt(keys::SettingsGraphicsQuality, static_cast<int>(quality));
    settings::applyStored(eng);
    eng.log().info("graphics quality " + std::to_string(static_cast<int>(quality)) +
                   " from a typical frame of " + std::to_string(static_cast<int>(*middle + 0.5)) +
                   " ms");
}

} // namespace game
