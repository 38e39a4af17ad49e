/*
 * Averages the frame rate over windows of at least half a second and raises the shared peak
 * `maxFps` from them. The read-out's text is that peak, while its colour follows the current
 * average.
 */
#include "game/level/AvgFps.h"
#include "game/level/FpsDisplay.h"

#include <cstdio>

#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptAvgFpsMaxFps(AvgFps::maxFps);
} // namespace

void AvgFps::awake() {
    start_ = false;
    engine().system<tl::Device>().targetFrameRate = 60;
}

void AvgFps::start() {
    if (!text) text = gameObject().getComponent<tl::Text>();
    if (!text) {
        engine().log().info("UtilityFramesPerSecond needs a Text component!");
        // Without a text the meter switches itself off, so no peak is measured either.
        setEnabled(false);
        return;
    }
    text->setEnabled(shown());
    timeleft = updateInterval;
    invoke("startnow", 2.0f);
}

bool AvgFps::shown() {
    return engine().system<FpsDisplay>().forced ||
           engine().prefs().getInt(keys::SettingsShowFps, 0) == 1;
}

void AvgFps::update() {
    const tl::Time& time = engine().time();
    const float frameTime = time.unscaledDeltaTime();
    // A frame of no length would divide by zero below.
    if (frameTime <= 0.0f) return;
    timeleft -= frameTime;
    // At time scale 1 a frame of 0.02 s adds 50.
    accum += time.timeScale() / frameTime;
    ++frames;
    if (timeleft > 0.0f) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f FPS", maxFps);
    const float fps = accum / static_cast<float>(frames);
    if (tl::Text* t = text.get()) {
        t->setEnabled(shown()); // the setting may change while the level runs
        t->setText(buf);
        t->setColor(fps < 20.0f ? glm::vec4(1, 0.92f, 0.016f, 1) : glm::vec4(0, 1, 0, 1));
    }
    // Below 20 the window stays open: the sums keep growing and are judged again on each measured
    // frame.
    if (fps >= 20.0f) {
        accum = 0.0f;
        frames = 0;
        timeleft = updateInterval;
    }
    if (start_ && fps > maxFps) maxFps = fps;
}

} // namespace game
