#pragma once
/// Delayed calls by method name and waiting routines, both in game time, run each frame after
/// the components' update. Entries hold Refs: a destroyed component's pending work is dropped.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Messages.h"
#include "engine/time/Routine.h"

namespace tl {

class Time;
class Log;
class Component;
class ThrownExceptions;

class Scheduler {
  public:
    Scheduler(Time& time, Log& log, ThrownExceptions& exceptions)
        : m_time(time), m_log(log), m_exceptions(exceptions) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// repeatSeconds < 0: once.
    void invoke(Component& target, MethodId method, double delaySeconds,
                double repeatSeconds = -1.0);
    /// Cancels one method's pending calls, or all of the component's with no method.
    void cancelInvoke(const Component& target, std::optional<MethodId> method = std::nullopt);
    bool isInvoking(const Component& target, MethodId method) const;
    /// Calls every delayed call that has come due, in order of due time.
    void runInvokes();

    std::uint64_t startRoutine(Component& owner, Routine routine);
    void stopRoutine(std::uint64_t id);
    void stopRoutines(const Component& owner);
    /// Resumes every routine whose wait is over; routines started during the pass wait for the
    /// next.
    void runRoutines();
    std::size_t routineCount() const { return m_routines.size(); }

    const Time& time() const { return m_time; }

  private:
    friend struct Routine::ChildAwaiter;

    struct Invocation {
        Ref<Component> target;
        const Component* key;
        MethodId method;
        double due;
        double repeat;
        std::uint64_t sequence;
    };
    struct RoutineEntry {
        std::uint64_t id;
        Ref<Component> owner;
        const Component* key;
        Routine::Handle handle;
        bool stopped = false; // destroyed at the end of the pass: it may be running right now
    };

    std::uint64_t adopt(const Ref<Component>& owner, Routine::Handle handle);
    bool isAwake(const WakeCondition& c) const;
    /// Resumes until the next wait; false when the routine has ended (and was destroyed).
    bool resume(std::size_t index);
    void sweepStopped();
    void reportError(std::exception_ptr error, const char* what, const Component* thrower);

    Time& m_time;
    Log& m_log;
    ThrownExceptions& m_exceptions;
    std::vector<Invocation> m_invocations;
    std::vector<RoutineEntry> m_routines;
    std::uint64_t m_nextSequence = 1;
    std::uint64_t m_nextRoutineId = 1;
    bool m_runningRoutines = false;
};

} // namespace tl
