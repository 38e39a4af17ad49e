#pragma once
/// Waiting routines as C++20 coroutines. A component starts one with startRoutine(); inside,
///   co_await tl::wait(0.2);          // game seconds: stands still at time scale 0
///   co_await tl::waitRealtime(1.0);  // real seconds
///   co_await tl::nextFrame();
///   co_await tl::waitUntil([&] { return request.done(); });
///   co_await otherRoutine();         // runs it to its end first
/// A routine stops for good when its component is destroyed or its object deactivated.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/base/Ref.h"

namespace tl {

class Scheduler;
class Component;

/// What a suspended routine waits for.
struct WakeCondition {
    enum class Kind { Frame, GameTime, RealTime, Predicate, Child };
    Kind kind = Kind::Frame;
    double until = 0.0;          // GameTime / RealTime deadline
    std::int64_t afterFrame = 0; // Frame: wake in a later frame than this
    std::function<bool()> predicate;
    std::shared_ptr<bool> childDone;
};

class Routine {
  public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        Ref<Component> owner;
        WakeCondition wake;
        std::shared_ptr<bool> done; // set when a parent routine awaits this one
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            if (done) *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to its new owner (the scheduler).
    Handle release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(m_handle); }

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

  private:
    Handle m_handle;
};

namespace detail {
/// Shared by the wait awaiters: fills in the routine's wake condition and suspends.
struct WaitAwaiter {
    WakeCondition condition;
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline WaitAwaiter makeWait(WakeCondition::Kind kind, double seconds) {
    WaitAwaiter w;
    w.condition.kind = kind;
    w.seconds = seconds;
    return w;
}
} // namespace detail

/// Resumes after this many seconds of game time.
inline detail::WaitAwaiter wait(double seconds) {
    return detail::makeWait(WakeCondition::Kind::GameTime, seconds);
}
/// Resumes after this many seconds of real time, whatever the time scale.
inline detail::WaitAwaiter waitRealtime(double seconds) {
    return detail::makeWait(WakeCondition::Kind::RealTime, seconds);
}
/// Resumes in the next frame.
inline detail::WaitAwaiter nextFrame() {
    return detail::makeWait(WakeCondition::Kind::Frame, 0.0);
}
/// Resumes in the first frame whose routine pass finds the predicate true.
inline detail::WaitAwaiter waitUntil(std::function<bool()> predicate) {
    detail::WaitAwaiter w = detail::makeWait(WakeCondition::Kind::Predicate, 0.0);
    w.condition.predicate = std::move(predicate);
    return w;
}

} // namespace tl
