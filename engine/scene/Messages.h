#pragma once
/// Named methods. A component type lists the methods that may be reached by name (messages,
/// delayed calls, routines started by name); names are interned once, dispatch is by id.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace tl {

class Component;
class Routine;

/// The optional argument of a message.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string>;

/// An interned method name. Ids are stable for the life of the process.
struct MethodId {
    std::uint32_t value = 0;
    bool operator==(const MethodId&) const = default;
};

/// The process-wide name table: append-only, like a vtable it holds no game state.
MethodId internMethodName(std::string_view name);
/// The id of a name some type has registered, or nothing: an unknown name reaches no method.
std::optional<MethodId> findMethodName(std::string_view name);
const std::string& methodNameOf(MethodId id);

namespace detail {
template <class T> T argAs(const MessageArg& arg) {
    using V = std::decay_t<T>;
    if (auto* v = std::get_if<V>(&arg)) return *v;
    if constexpr (std::is_arithmetic_v<V>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<V>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<V>(*f);
        if (auto* b = std::get_if<bool>(&arg)) return static_cast<V>(*b);
    }
    return V{};
}
} // namespace detail

class MethodTable {
  public:
    using Thunk = std::function<void(Component&, const MessageArg&)>;

    /// Calls the method with this id on the component; false when the type has no such method.
    bool call(MethodId id, Component& target, const MessageArg& arg) const;
    bool has(MethodId id) const;

    void addThunk(std::string_view name, Thunk thunk);

  private:
    struct Entry {
        MethodId id;
        Thunk thunk;
    };
    std::vector<Entry> m_entries;
};

/// What a component type's `static void describe(Methods<T>&)` fills in.
template <class T> class Methods {
  public:
    explicit Methods(MethodTable& table) : m_table(table) {}

    template <class R> void add(std::string_view name, R (T::*method)()) {
        m_table.addThunk(name, [method](Component& c, const MessageArg&) {
            T& self = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Routine>)
                self.startRoutine((self.*method)());
            else
                (self.*method)();
        });
    }
    template <class R, class A> void add(std::string_view name, R (T::*method)(A)) {
        m_table.addThunk(name, [method](Component& c, const MessageArg& arg) {
            T& self = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Routine>)
                self.startRoutine((self.*method)(detail::argAs<A>(arg)));
            else
                (self.*method)(detail::argAs<A>(arg));
        });
    }

  private:
    MethodTable& m_table;
};

} // namespace tl
