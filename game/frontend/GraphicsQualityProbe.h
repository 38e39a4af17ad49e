#pragma once
/// Picks the graphics quality of a device the first time the game draws a 3D scene on it: once
/// a second has passed in a scene (its first frames are loading work), it takes the frame times
/// of two seconds of frames in which the renderer drew the world, and stores the quality of the
/// typical (median) one under "SettingsGraphicsQuality" and applies it. Does nothing once a
/// quality is stored, and nothing without a drawing context (headless runs, most tests), so
/// those keep the full look and store nothing.
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class GraphicsQualityProbe : public tl::Behaviour<GraphicsQualityProbe> {
  public:
    static constexpr double kSettleSeconds = 1.0;
    static constexpr double kMeasureSeconds = 2.0;

    void update() override;

  private:
    double m_seconds = 0.0;  // real time since the probe's first frame
    double m_measured = 0.0; // real time of the frames measured
    std::vector<double> m_frameMilliseconds;
    bool m_done = false;
};

} // namespace game
