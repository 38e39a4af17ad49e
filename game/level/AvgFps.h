#pragma once
/// The frame-rate meter: measures the average frame rate and keeps the run's peak average, by
/// which levels decide whether the device can afford fog. It always measures; its read-out is
/// shown only when the player asked for it (the "SettingsShowFps" setting or `--show-fps`).
#include "engine/scene/Component.h"

namespace tl {
class Text;
}

namespace game {

class AvgFps : public tl::Behaviour<AvgFps> {
  public:
    float updateInterval = 0.5f;
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    bool start_ = false; ///< the meter's `start` flag: peaks count once it is set
    /// The highest average measured in this run (0 until then).
    static inline float maxFps = 0.0f;

    tl::Ref<tl::Text> text;

    static void describe(tl::Methods<AvgFps>& m) { m.add("startnow", &AvgFps::startnow); }
    void awake() override;
    void start() override;
    void update() override;
    void startnow() { start_ = true; }
    /// The read-out is wanted: by the stored setting (1) or the command line.
    bool shown();
};

} // namespace game
