/*
 * Runs delayed method calls and coroutines against the game's clock, one pass over each list at a
 * time. Code called from a pass may add, cancel or stop entries, so neither pass relies on its
 * list standing still: due calls are copied and found again by sequence number, and routines are
 * only marked as stopped until no pass is running, then swept together. Exceptions from either
 * kind of work are caught and reported, so one failing entry does not end the pass.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ThrownExceptions.h"
#include "engine/time/Time.h"

namespace tl {

namespace {
constexpr double kMinimumRepeat = 1e-5;
constexpr int kMaxCatchUpCalls = 100; // per entry and frame, so a tiny rate cannot lock a frame
} // namespace

Scheduler::~Scheduler() {
    // The list owns the coroutine frames once Routine::release() has given them up, so they are
    // freed here.
    for (auto& r : m_routines)
        r.handle.destroy();
}

void Scheduler::invoke(Component& target, MethodId method, double delaySeconds,
                       double repeatSeconds) {
    if (repeatSeconds >= 0.0 && repeatSeconds < kMinimumRepeat) {
        m_log.error("InvokeRepeating: the repeat rate of " + methodNameOf(method) +
                    " must be above 0");
        repeatSeconds = kMinimumRepeat;
    }
    // A negative delay counts as 0. The sequence number orders calls due at the same time and
    // identifies the entry during a pass.
    m_invocations.push_back(Invocation{Ref<Component>(&target), &target, method,
                                       m_time.time() + std::max(0.0, delaySeconds), repeatSeconds,
                                       m_nextSequence++});
}

void Scheduler::cancelInvoke(const Component& target, std::optional<MethodId> method) {
    std::erase_if(m_invocations, [&](const Invocation& i) {
        // The address alone is not enough: a new component may get the address of a destroyed one,
        // whose entry can stay until the next pass.
        return i.key == &target && i.target && (!method || i.method == *method);
    });
}

bool Scheduler::isInvoking(const Component& target, MethodId method) const {
    return std::any_of(m_invocations.begin(), m_invocations.end(), [&](const Invocation& i) {
        return i.key == &target && i.target && i.method == method;
    });
}

void Scheduler::runInvokes() {
    const double now = m_time.time();
    std::erase_if(m_invocations, [](const Invocation& i) { return !i.target; });
    // Collect first: a call may add or cancel calls, which then wait for the next frame's pass.
    std::vector<Invocation> due;
    for (const auto& i : m_invocations)
        if (i.due <= now + 1e-9) due.push_back(i);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (const auto& d : due) {
        auto it = std::find_if(m_invocations.begin(), m_invocations.end(),
                               [&](const Invocation& i) { return i.sequence == d.sequence; });
        if (it == m_invocations.end()) continue; // cancelled by an earlier call this frame
        int calls = 0;
        if (it->repeat < 0.0) {
            // Removed before the call, so the method can schedule itself again and isInvoking() no
            // longer counts this entry.
            m_invocations.erase(it);
        } else {
            // Steps from the due time, not from now, so late frames cause no drift. Due at 1.0,
            // repeating every 0.5, at time 2.2: three calls (1.0, 1.5, 2.0) and the next due at
            // 2.5. Past the limit the rest stays due for the next frame.
            double next = d.due;
            while (next <= now + 1e-9 && calls < kMaxCatchUpCalls) {
                next += d.repeat;
                ++calls;
            }
            it->due = next;
        }
        // A single call leaves `calls` at 0, hence the minimum of one.
        for (int n = 0; n < std::max(calls, 1); ++n) {
            Component* target = d.target.get();
            if (!target) break;
            try {
                target->methods().call(d.method, *target, {});
            } catch (...) {
                reportError(std::current_exception(), methodNameOf(d.method).c_str(), target);
            }
            if (d.repeat >= 0.0 && !isInvoking(*target, d.method)) break; // cancelled itself
        }
    }
}

std::uint64_t Scheduler::startRoutine(Component& owner, Routine routine) {
    // Ids start at 1, so 0 can stand for no routine.
    if (!routine.valid()) return 0;
    return adopt(Ref<Component>(&owner), routine.release());
}

// Can be entered while another routine is running, when that one awaits a child. The old flag is
// therefore put back, and only the outermost call sweeps; a sweep further in would shift the
// indices in use.
std::uint64_t Scheduler::adopt(const Ref<Component>& owner, Routine::Handle handle) {
    auto& p = handle.promise();
    p.scheduler = this;
    p.owner = owner;
    const std::uint64_t id = m_nextRoutineId++;
    m_routines.push_back(RoutineEntry{id, owner, owner.get(), handle});
    // The first stretch runs at once, up to the first wait.
    const bool wasRunning = m_runningRoutines;
    m_runningRoutines = true;
    resume(m_routines.size() - 1);
    m_runningRoutines = wasRunning;
    if (!m_runningRoutines) sweepStopped();
    return id;
}

bool Scheduler::resume(std::size_t index) {
    // Copied out because the routine may start others, and a growing list moves its entries. The
    // index stays valid, as nothing is erased meanwhile.
    Routine::Handle h = m_routines[index].handle;
    h.resume();
    if (auto error = h.promise().error) {
        h.promise().error = nullptr;
        reportError(error, "routine", m_routines[index].owner.get());
        m_routines[index].stopped = true;
        return false;
    }
    if (h.done()) {
        m_routines[index].stopped = true;
        return false;
    }
    return true;
}

bool Scheduler::isAwake(const WakeCondition& c) const {
    switch (c.kind) {
    case WakeCondition::Kind::Frame:
        return m_time.frameCount() > c.afterFrame;
    case WakeCondition::Kind::GameTime:
        return m_time.time() + 1e-9 >= c.until;
    case WakeCondition::Kind::RealTime:
        return m_time.realtimeSinceStartup() + 1e-9 >= c.until;
    case WakeCondition::Kind::Predicate:
        // A predicate is first tested in the frame after its wait began: one awaited in frame 10
        // is called from frame 11 on.
        return m_time.frameCount() > c.afterFrame && c.predicate();
    case WakeCondition::Kind::Child:
        return c.childDone && *c.childDone;
    }
    return false;
}

void Scheduler::runRoutines() {
    m_runningRoutines = true;
    // Fixed before the loop, which leaves routines added during the pass for the next. A child
    // stands behind its parent, so a parent resumes one pass after its child ends here.
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = m_routines[i];
        if (e.stopped) continue;
        Component* owner = e.owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            e.stopped = true;
            continue;
        }
        const WakeCondition& wake = e.handle.promise().wake;
        bool awake = false;
        try {
            awake = isAwake(wake);
        } catch (...) {
            reportError(std::current_exception(), "routine wait", owner);
            // Reached by index and not through `e`, since the predicate may have started a routine
            // and moved the entries.
            m_routines[i].stopped = true;
            continue;
        }
        if (awake) resume(i);
    }
    m_runningRoutines = false;
    sweepStopped();
}

void Scheduler::stopRoutine(std::uint64_t id) {
    for (auto& r : m_routines)
        if (r.id == id) r.stopped = true;
    if (!m_runningRoutines) sweepStopped();
}

void Scheduler::stopRoutines(const Component& owner) {
    for (auto& r : m_routines)
        if (r.key == &owner) r.stopped = true;
    if (!m_runningRoutines) sweepStopped();
}

void Scheduler::sweepStopped() {
    // Also drops routines whose owner is gone. Destroying a parent first would leave its child
    // running, so children (which stand later in the list) end with the same sweep.
    std::erase_if(m_routines, [](RoutineEntry& r) {
        if (!r.stopped && r.owner) return false;
        r.handle.destroy();
        return true;
    });
}

void Scheduler::reportError(std::exception_ptr error, const char* what, const Component* thrower) {
    // Rethrown so that reportCurrent() runs inside a handler, with this exception as the current
    // one.
    try {
        std::rethrow_exception(error);
    } catch (...) {
        m_exceptions.reportCurrent(m_log, what, thrower);
    }
}

} // namespace tl
