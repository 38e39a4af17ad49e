#pragma once
/// Where a frame's time goes, for `--profile` and the benchmarks: each frame is cut into
/// phases (fixed updates, physics, updates, interface, late updates, drawing preparation, GL
/// submission, loads, the rest) and each phase's share kept per frame, so a run can report
/// the median, the 99th percentile and the worst frame of every phase, and every scene load.
///
/// Phases nest: a phase entered inside another (the interface inside the updates, the GL
/// submission inside the drawing) takes its time out of the outer one, so the phases of a
/// frame add up to the frame. Time is wall time from std::chrono::steady_clock. An engine
/// without a profile (the default) pays one null test per phase.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tl {

enum class FramePhase : std::uint8_t {
    Other,           ///< systems' end of frame other than drawing (sound), destroys
    Start,           ///< components' start()
    FixedUpdate,     ///< components' fixedUpdate
    Physics,         ///< the systems' fixed step: the physics wrapper and its events
    Bullet,          ///< Bullet's own simulation step, inside the physics step
    Update,          ///< input, update, delayed calls, routines, tweens
    Interface,       ///< the interface's layout, hit tests and pointer events
    LateUpdate,      ///< components' lateUpdate
    DrawPreparation, ///< the renderer's work before its first GL call
    GlSubmission,    ///< the renderer's GL calls
    Load,            ///< scene loads
};
inline constexpr std::size_t kFramePhaseCount = 11;

/// The name a phase has in reports ("fixedUpdate", "glSubmission", ...).
const char* framePhaseName(FramePhase phase);

class FrameProfile {
  public:
    using Clock = std::chrono::steady_clock;

    struct Figures {
        double p50 = 0.0; ///< milliseconds
        double p99 = 0.0;
        double max = 0.0;
    };
    struct SceneLoad {
        std::string scene;
        double milliseconds = 0.0;
    };
    struct Frame {
        std::int64_t index = 0; ///< 0 for the first frame profiled
        double milliseconds = 0.0;
        std::string scene; ///< the scene loaded when the frame began
    };

    /// A frame begins (Engine::step); `scene` names the loaded scene.
    void beginFrame(const std::string& scene);
    void endFrame();
    /// Enters a phase until the matching leave(); outside a frame the time counts nowhere
    /// but loads are still recorded.
    void enter(FramePhase phase);
    void leave();
    /// A scene load that took `milliseconds` (made inside or outside a frame).
    void recordLoad(std::string scene, double milliseconds);

    std::int64_t frames() const { return static_cast<std::int64_t>(m_totals.size()); }
    /// Figures of one phase over every frame so far (zeros before the first frame).
    Figures phase(FramePhase phase) const;
    /// Figures of whole frames.
    Figures frame() const;
    const Frame& largestFrame() const { return m_largest; }
    const std::vector<SceneLoad>& loads() const { return m_loads; }
    /// Wall seconds spent inside frames.
    double frameSeconds() const { return m_frameSeconds; }
    /// When the first frame profiled ended (the epoch before any).
    Clock::time_point firstFrameEnd() const { return m_firstFrameEnd; }

  private:
    void charge(Clock::time_point now);

    std::array<std::vector<float>, kFramePhaseCount> m_samples;
    std::vector<float> m_totals;
    std::array<double, kFramePhaseCount> m_current{};
    std::vector<FramePhase> m_stack;
    Clock::time_point m_mark{};
    Clock::time_point m_frameStart{};
    bool m_inFrame = false;
    std::string m_frameScene;
    Frame m_largest;
    std::vector<SceneLoad> m_loads;
    double m_frameSeconds = 0.0;
    Clock::time_point m_firstFrameEnd{};
};

/// Enters a phase for the scope's lifetime; does nothing with a null profile.
class ProfileScope {
  public:
    ProfileScope(FrameProfile* profile, FramePhase phase) : m_profile(profile) {
        if (m_profile) m_profile->enter(phase);
    }
    ~ProfileScope() {
        if (m_profile) m_profile->leave();
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

  private:
    FrameProfile* m_profile;
};

} // namespace tl
