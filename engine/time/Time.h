#pragma once
/// Frame time, game time under the global time scale, fixed steps and real time.
#include <algorithm>
#include <cstdint>

namespace tl {

class Time {
  public:
    /// Seconds of game time since the engine started: stands still at time scale 0.
    double time() const { return m_inFixedStep ? m_fixedTime : m_time; }
    /// Game seconds this frame (the fixed step while inside one).
    float deltaTime() const { return m_inFixedStep ? kFixedDeltaTime : m_deltaTime; }
    /// Real seconds this frame, whatever the time scale.
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    /// Real seconds since the engine started; runs on while the game is paused.
    double realtimeSinceStartup() const { return m_realtime; }
    /// A smoothed deltaTime for read-outs such as a frame rate.
    float smoothDeltaTime() const { return m_smoothDeltaTime; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    double fixedTime() const { return m_fixedTime; }
    std::int64_t frameCount() const { return m_frameCount; }
    bool inFixedStep() const { return m_inFixedStep; }

    float timeScale() const { return m_timeScale; }
    /// 0 stops game time, fixed steps, delayed calls and routines; 0.5 runs them at half speed.
    void setTimeScale(float scale) { m_timeScale = std::max(0.0f, scale); }

    static constexpr float kFixedDeltaTime = 0.02f;
    /// Longest game-time frame: a stall is not replayed as a burst of physics steps.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  private:
    friend class Engine;

    void beginFrame(double realSeconds) {
        ++m_frameCount;
        m_unscaledDeltaTime = static_cast<float>(realSeconds);
        m_realtime += realSeconds;
        const double scaled =
            std::min(realSeconds, static_cast<double>(kMaximumDeltaTime)) * m_timeScale;
        m_deltaTime = static_cast<float>(scaled);
        m_time += scaled;
        m_smoothDeltaTime =
            m_frameCount == 1 ? m_deltaTime : m_smoothDeltaTime * 0.8f + m_deltaTime * 0.2f;
        m_fixedBudget += scaled;
    }
    /// Takes one fixed step out of the frame's budget, if there is one.
    bool takeFixedStep() {
        if (m_fixedBudget + 1e-7 < kFixedDeltaTime) return false;
        m_fixedBudget -= kFixedDeltaTime;
        m_fixedTime += kFixedDeltaTime;
        return true;
    }

    double m_time = 0.0;
    double m_realtime = 0.0;
    double m_fixedTime = 0.0;
    double m_fixedBudget = 0.0;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_smoothDeltaTime = 0.0f;
    float m_timeScale = 1.0f;
    std::int64_t m_frameCount = 0;
    bool m_inFixedStep = false;
};

} // namespace tl
