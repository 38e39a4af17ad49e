#pragma once
/// Records every level a run plays, from the frame its scene loads: the stored settings that
/// steer play, each frame's time, every input call (devices, the scripted input's and the
/// autopilot's presses, and the sliders they set directly), and the player's train's pose four
/// times a second of the level's clock. A completed level's run is offered to the kept best
/// runs when its result screen opens; the last level's recording is what `--record` writes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/replay/Recording.h"
#include "engine/scene/EngineSystem.h"

namespace tl {
class Engine;
struct InputEvent;
class Scene;
class Slider;
} // namespace tl

namespace tools {

/// Seconds of the level's clock between two pose samples.
inline constexpr double kPoseInterval = 0.25;

class RunRecorder : public tl::EngineSystem {
  public:
    explicit RunRecorder(tl::Engine& engine);
    ~RunRecorder() override;

    /// Starts listening; levels loaded from now on are recorded.
    void start(std::string gameVersion, std::string contentChecksum, std::uint64_t seed);
    /// A tool set an on-screen slider directly (see setSliderAsPlayer).
    void noteSlider(std::string_view name, float value);
    /// The level being recorded, or the last one recorded; null before any level.
    const tl::Recording* recording() const { return m_active ? &*m_active : nullptr; }
    /// The recording as it stands after the run's last frame.
    std::optional<tl::Recording> finish();

    void beginFrame(double realSeconds) override;
    void endOfFrame() override;

  private:
    void noteInput(const tl::InputEvent& e);
    void sceneLoaded(tl::Scene& scene);
    void begin(const std::string& scene);
    void ended(const std::string& outcome);

    tl::Engine& m_engine;
    bool m_started = false;
    std::string m_gameVersion, m_contentChecksum;
    std::uint64_t m_seed = 1;
    std::optional<tl::Recording> m_active;
    std::uint32_t m_frame = 0;
    double m_lastFrameTime = -1.0;
    double m_levelStart = 0.0;
    double m_nextPose = 0.0;
    float m_distance = 0.0f;
    std::optional<glm::vec3> m_lastPosition;
    std::optional<glm::vec2> m_lastMove;
};

/// Sets a slider the way a finger leaves it, for tools that set one directly, and tells the
/// run's recorder (when there is one) so that a replay sets it too.
void setSliderAsPlayer(tl::Engine& engine, tl::Slider& slider, float value);

} // namespace tools
