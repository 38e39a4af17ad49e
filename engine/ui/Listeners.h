#pragma once
/// The listeners of one event (a click, a new slider value, a path that finished): plain
/// functions, and named methods of components, so a scene builder can bind a button to a
/// component's operation by its name. A listener whose component has been destroyed is
/// skipped; a copied object's listeners are pointed at the copied components.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Messages.h"

namespace tl {

namespace detail {
/// The id of `method` on `target`'s type; std::invalid_argument when the type has none.
MethodId requireNamedMethod(const Component& target, std::string_view method);
} // namespace detail

/// Args is empty or one argument type that a MessageArg can carry (bool, int, float, string).
template <class... Args> class Listeners {
    static_assert(sizeof...(Args) <= 1, "an event carries at most one argument");

  public:
    using Function = std::function<void(Args...)>;

    void add(Function function) { m_entries.push_back(Entry{std::move(function), {}, {}, {}}); }
    /// Calls `target`'s named method with the event's argument (none for an event without one).
    /// std::invalid_argument, binding nothing, when the type has no method of that name.
    void add(Component& target, std::string_view method) {
        m_entries.push_back(
            Entry{{}, Ref<Component>(&target), detail::requireNamedMethod(target, method), {}});
    }
    /// The same with a fixed argument, as a button bound to `PauseGame(true)`.
    void add(Component& target, std::string_view method, MessageArg argument) {
        m_entries.push_back(Entry{{},
                                  Ref<Component>(&target),
                                  detail::requireNamedMethod(target, method),
                                  std::move(argument)});
    }
    void clear() { m_entries.clear(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    /// Calls every listener in the order they were added; those added meanwhile wait for the
    /// next event.
    void invoke(Args... args) const {
        const std::vector<Entry> entries = m_entries;
        for (const Entry& e : entries) {
            if (e.function) {
                e.function(args...);
            } else if (Component* target = e.target.get()) {
                MessageArg arg = e.argument ? *e.argument : MessageArg(std::in_place_index<0>);
                if constexpr (sizeof...(Args) == 1)
                    if (!e.argument) arg = MessageArg(args...);
                target->methods().call(e.method, *target, arg);
            }
        }
    }

    void remapReferences(const CloneMap& map) {
        for (Entry& e : m_entries)
            map.remap(e.target);
    }

  private:
    struct Entry {
        Function function;
        Ref<Component> target;
        MethodId method;
        std::optional<MessageArg> argument;
    };
    std::vector<Entry> m_entries;
};

} // namespace tl
