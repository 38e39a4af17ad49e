#pragma once
/// Plays a recording back: before each frame the frame's input goes to the engine (input calls
/// and the sliders tools set) and the frame's recorded time is the time to step; after each
/// frame the train's pose, as the run's own recorder samples it, is checked against the
/// recorded one, so a replay that drives otherwise says where instead of going on wrongly.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/replay/Recording.h"

namespace tl {
class Engine;
class Prefs;
class SceneManager;
} // namespace tl

namespace tools {

class RunRecorder;

/// Stores the recorded settings, so the level starts as it was started.
void applyRecordedSettings(const tl::Recording& recording, tl::Prefs& prefs);

class RunReplay {
  public:
    RunReplay(tl::Engine& engine, tl::Recording recording);

    /// Hands the next frame's input to the engine and returns its frame time; nothing once
    /// every recorded frame has been played.
    std::optional<double> beforeFrame();
    /// After each frame: compares the poses `recorder` has sampled so far with the recording's.
    void afterFrame(const RunRecorder& recorder);
    bool finished() const { return m_frame >= m_recording.frames; }
    /// Where the replay first drove otherwise than the recording (also written to the log).
    const std::optional<std::string>& divergence() const { return m_divergence; }
    const tl::Recording& recording() const { return m_recording; }

  private:
    void diverged(const std::string& where);

    tl::Engine& m_engine;
    tl::Recording m_recording;
    std::uint32_t m_frame = 0;
    std::size_t m_nextEvent = 0, m_nextTime = 0, m_checkedPoses = 0;
    double m_frameTime = 1.0 / 60.0;
    std::optional<std::string> m_divergence;
};

} // namespace tools
