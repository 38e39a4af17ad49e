#pragma once
/// Watches a run for the report: which result scene came, and the level's figures while the
/// level is live (the countdown ends with its scene, so its last value is kept here).
#include <cstdint>
#include <optional>
#include <string>

namespace tl {
class Engine;
class Scene;
} // namespace tl
namespace game {
class TrainSelfControll;
}

namespace app {

class RunMonitor {
  public:
    enum class Result { Running, Completed, Failed, GroundFailed };

    explicit RunMonitor(tl::Engine& engine);
    /// After each frame.
    void afterFrame();
    Result result() const { return m_result; }
    /// Whether a result scene has been shown for a whole frame (a headless run ends then). The
    /// load happens at the end of a frame, so the scene's own first frame (where the complete
    /// screen pays and unlocks) is the second one counted.
    bool resultShown() const { return m_resultFrames >= 2; }
    std::optional<float> timeLeft() const { return m_timeLeft; }
    /// The player's train's top speed (display units), kept from the live level.
    std::optional<float> maxSpeed() const { return m_maxSpeed; }
    /// A hash of the player's locomotive's world position and rotation at every whole second of
    /// game time, as 16 hex digits: two runs that went the same way have the same trace.
    std::string trace() const;

  private:
    void sceneLoaded(tl::Scene& scene);
    void traceSecond();

    tl::Engine& m_engine;
    Result m_result = Result::Running;
    int m_resultFrames = -1;
    std::optional<float> m_timeLeft;
    std::optional<float> m_maxSpeed;
    std::uint64_t m_trace = 14695981039346656037ull; // FNV-1a offset basis
    long m_tracedSecond = -1;
};

} // namespace app
