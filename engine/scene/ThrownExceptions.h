#pragma once
/// What the running code threw. The engine catches every exception thrown by a component's
/// hooks, delayed calls, routines, event handlers, animations and tweens, so one faulty
/// component cannot end the run; each is logged as an error line and counted here by the type
/// that threw, for the run report and for the tests, which fail on any.
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class Component;
class Log;

class ThrownExceptions {
  public:
    struct Thrower {
        std::string type;         ///< the component's type (demangled), or what ran without one
        int count = 0;            ///< exceptions thrown
        std::string firstMessage; ///< the first one's what(), "(not a std::exception)" else
    };

    /// Only inside a catch block: logs "Exception in WHERE: MESSAGE" as an error line and counts
    /// it under the type of `thrower`, or under `untyped` when no component threw.
    void reportCurrent(Log& log, std::string_view where, const Component* thrower,
                       std::string_view untyped = "(no component)");
    void add(std::string_view type, std::string_view message);

    /// Each type that threw, in the order they first did.
    const std::vector<Thrower>& throwers() const { return m_throwers; }
    bool empty() const { return m_throwers.empty(); }
    /// The count of one type; 0 when it never threw.
    int countOf(std::string_view type) const;
    void clear() { m_throwers.clear(); }
    /// One line per type, "TYPE threw N times, first: MESSAGE", for failure messages.
    std::string describe() const;

  private:
    std::vector<Thrower> m_throwers;
};

/// The demangled name of a component's dynamic type ("game::TrainController").
std::string typeNameOf(const Component& component);

} // namespace tl
