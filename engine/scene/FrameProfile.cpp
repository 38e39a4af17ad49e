/*
 * Splits each frame's wall time among phases by charging the time since the last mark to the phase
 * on top of a stack. Entering or leaving a phase charges first and then changes the stack; ending
 * the frame charges the remainder and stores one sample per phase plus the total. Percentiles are
 * worked out from those samples only on request.
 */
#include "engine/scene/FrameProfile.h"

#include <algorithm>

namespace tl {

namespace {

double millisecondsBetween(FrameProfile::Clock::time_point a, FrameProfile::Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Nearest-rank percentile of an unsorted copy.
FrameProfile::Figures figuresOf(std::vector<float> values) {
    FrameProfile::Figures f;
    if (values.empty()) return f;
    const auto rank = [&](double p) {
        const auto n = values.size();
        // Rounds up to a rank counted from 1: 5 values at 0.50 give 3.499999, so rank 3, index 2.
        // Adding slightly less than 1 keeps an exact product such as 198 from moving to rank 199.
        auto k = static_cast<std::size_t>(p * static_cast<double>(n) + 0.999999);
        k = std::clamp<std::size_t>(k, 1, n) - 1;
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k),
                         values.end());
        return static_cast<double>(values[k]);
    };
    f.p50 = rank(0.50);
    f.p99 = rank(0.99);
    f.max = *std::max_element(values.begin(), values.end());
    return f;
}

} // namespace

const char* framePhaseName(FramePhase phase) {
    switch (phase) {
    case FramePhase::Other:
        return "other";
    case FramePhase::Start:
        return "start";
    case FramePhase::FixedUpdate:
        return "fixedUpdate";
    case FramePhase::Physics:
        return "physics";
    case FramePhase::Bullet:
        return "bullet";
    case FramePhase::Update:
        return "update";
    case FramePhase::Interface:
        return "interface";
    case FramePhase::LateUpdate:
        return "lateUpdate";
    case FramePhase::DrawPreparation:
        return "drawPreparation";
    case FramePhase::GlSubmission:
        return "glSubmission";
    case FramePhase::Load:
        return "load";
    }
    return "other";
}

void FrameProfile::charge(Clock::time_point now) {
    if (m_inFrame && !m_stack.empty())
        m_current[static_cast<std::size_t>(m_stack.back())] += millisecondsBetween(m_mark, now);
    m_mark = now;
}

void FrameProfile::beginFrame(const std::string& scene) {
    m_current.fill(0.0);
    // The bottom entry takes time spent in no entered phase; leave() never pops it.
    m_stack.assign(1, FramePhase::Other);
    m_frameScene = scene;
    m_inFrame = true;
    m_frameStart = m_mark = Clock::now();
}

void FrameProfile::endFrame() {
    const Clock::time_point now = Clock::now();
    // Must come before m_inFrame is cleared, or charge() would drop the frame's last stretch.
    charge(now);
    m_inFrame = false;
    m_stack.clear();
    // A phase that did not run still gets a 0 sample, so a load in 1 of 200 frames shows in max
    // but not in p99.
    for (std::size_t i = 0; i < kFramePhaseCount; ++i)
        m_samples[i].push_back(static_cast<float>(m_current[i]));
    const double total = millisecondsBetween(m_frameStart, now);
    m_frameSeconds += total / 1000.0;
    if (m_totals.empty()) m_firstFrameEnd = now;
    // Runs before the push, while the size is still this frame's index; on a tie the earlier frame
    // stays.
    if (m_totals.empty() || total > m_largest.milliseconds)
        m_largest = Frame{static_cast<std::int64_t>(m_totals.size()), total, m_frameScene};
    m_totals.push_back(static_cast<float>(total));
}

void FrameProfile::enter(FramePhase phase) {
    if (!m_inFrame) return;
    charge(Clock::now());
    m_stack.push_back(phase);
}

void FrameProfile::leave() {
    if (!m_inFrame || m_stack.size() <= 1) return;
    charge(Clock::now());
    m_stack.pop_back();
}

void FrameProfile::recordLoad(std::string scene, double milliseconds) {
    m_loads.push_back(SceneLoad{std::move(scene), milliseconds});
}

FrameProfile::Figures FrameProfile::phase(FramePhase phase) const {
    return figuresOf(m_samples[static_cast<std::size_t>(phase)]);
}

FrameProfile::Figures FrameProfile::frame() const {
    return figuresOf(m_totals);
}

} // namespace tl
