/*
 * Moves coroutine handles between owners and, at each co_await, records in the routine's promise
 * what the scheduler has to wait for before resuming it.
 */
#include "engine/time/Routine.h"

#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace tl {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    promise_type& p = parent.promise();
    auto done = std::make_shared<bool>(false);
    // Has to be set before adopt(), which runs the child's first stretch at once: a child ending
    // there reports through this flag.
    child.promise().done = done;
    p.wake = WakeCondition{};
    p.wake.kind = WakeCondition::Kind::Child;
    p.wake.childDone = done;
    p.scheduler->adopt(p.owner, child);
    return !*done; // a child that finished at once lets the parent go on without a frame's wait
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    const Time& time = p.scheduler->time();
    p.wake = std::move(condition);
    switch (p.wake.kind) {
    case WakeCondition::Kind::GameTime:
        // The wait becomes a deadline on the clock here, so it counts from the co_await, not from
        // the making of the awaiter.
        p.wake.until = time.time() + seconds;
        break;
    case WakeCondition::Kind::RealTime:
        p.wake.until = time.realtimeSinceStartup() + seconds;
        break;
    default:
        break;
    }
    p.wake.afterFrame = time.frameCount();
}

} // namespace tl
