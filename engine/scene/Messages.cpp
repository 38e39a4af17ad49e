/*
 * Gives method names process-wide numeric ids and runs a component type's methods by id. addThunk
 * interns the name and stores the callable in that table; call then finds it by comparing ids
 * alone. A mutex guards the name table, but not the method tables.
 */
#include "engine/scene/Messages.h"

#include <deque>
#include <map>
#include <mutex>

namespace tl {

namespace {
struct NameTable {
    std::mutex mutex;
    std::map<std::string, MethodId, std::less<>> ids;
    // A deque because methodNameOf returns a reference that is used after the lock is released:
    // appending to a deque leaves references to its elements valid.
    std::deque<std::string> names{""}; // id 0 is "no name"
};
NameTable& nameTable() {
    static NameTable table;
    return table;
}
} // namespace

MethodId internMethodName(std::string_view name) {
    NameTable& t = nameTable();
    std::lock_guard lock(t.mutex);
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    // The id is the index the name is about to take in names, so the first one interned gets 1.
    MethodId id{static_cast<std::uint32_t>(t.names.size())};
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

std::optional<MethodId> findMethodName(std::string_view name) {
    NameTable& t = nameTable();
    std::lock_guard lock(t.mutex);
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    return std::nullopt;
}

const std::string& methodNameOf(MethodId id) {
    NameTable& t = nameTable();
    std::lock_guard lock(t.mutex);
    return id.value < t.names.size() ? t.names[id.value] : t.names[0];
}

void MethodTable::addThunk(std::string_view name, Thunk thunk) {
    const MethodId id = internMethodName(name);
    for (auto& e : m_entries)
        if (e.id == id) {
            e.thunk = std::move(thunk); // a later registration (an override) wins
            return;
        }
    m_entries.push_back(Entry{id, std::move(thunk)});
}

bool MethodTable::has(MethodId id) const {
    for (const auto& e : m_entries)
        if (e.id == id) return true;
    return false;
}

// The target must be of the type the table was filled for, since the thunks made by Methods<T>
// downcast with an unchecked static_cast.
bool MethodTable::call(MethodId id, Component& target, const MessageArg& arg) const {
    for (const auto& e : m_entries)
        if (e.id == id) {
            e.thunk(target, arg);
            return true;
        }
    return false;
}

} // namespace tl
