#pragma once
/// A window's frames as the game steps them: whole steps of 1/720 s (a common multiple of the
/// frames of 60, 90, 120 and 144 Hz displays), rounded from the time measured, and what that
/// leaves over carried to the next frame, so the game's clock keeps to the real one within half
/// a step. A paced display's frames then last the same number of steps nearly every time (12 at
/// 60 Hz), so a recording, which keeps a frame time only when it changes, keeps a handful where
/// it would keep one a frame of times that differ by the nanosecond.
#include <algorithm>
#include <cmath>

namespace tl {

class FrameSteps {
  public:
    static constexpr double kStepsPerSecond = 720.0;

    /// The seconds to step this frame, `measured` seconds after the last.
    double next(double measured) {
        const double due = measured + m_carried;
        // Never a frame of no time; a run of frames shorter than a step is carried back at most
        // one step.
        const double steps = std::max(1.0, std::round(due * kStepsPerSecond));
        const double seconds = steps / kStepsPerSecond;
        m_carried = std::clamp(due - seconds, -1.0 / kStepsPerSecond, 1.0 / kStepsPerSecond);
        return seconds;
    }

  private:
    double m_carried = 0.0;
};

} // namespace tl
