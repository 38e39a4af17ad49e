/*
 * Turns a caught exception into an error line and a tally per type name. reportCurrent reads the
 * message and picks the name, add keeps the count and the first message, and describe prints the
 * tally.
 */
#include "engine/scene/ThrownExceptions.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"

namespace tl {

std::string typeNameOf(const Component& component) {
    int status = 0;
    const char* mangled = typeid(component).name();
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : mangled;
    // __cxa_demangle allocates the name with malloc, so it is released here after the copy; on
    // failure name is null and free does nothing.
    std::free(name);
    return out;
}

void ThrownExceptions::reportCurrent(Log& log, std::string_view where, const Component* thrower,
                                     std::string_view untyped) {
    std::string message;
    try {
        // Rethrows the exception being handled to get at its message; with none being handled this
        // would end the process through std::terminate.
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    std::string line = "Exception in " + std::string(where);
    if (!message.empty()) line += ": " + message;
    log.error(line);
    add(thrower ? typeNameOf(*thrower) : std::string(untyped),
        message.empty() ? "(not a std::exception)" : message);
}

void ThrownExceptions::add(std::string_view type, std::string_view message) {
    const auto it = std::find_if(m_throwers.begin(), m_throwers.end(),
                                 [&](const Thrower& t) { return t.type == type; });
    // Only the count grows: a type that throws "a" and then "b" has count 2 and keeps "a".
    if (it != m_throwers.end()) {
        ++it->count;
        return;
    }
    m_throwers.push_back(Thrower{std::string(type), 1, std::string(message)});
}

int ThrownExceptions::countOf(std::string_view type) const {
    for (const Thrower& t : m_throwers)
        if (t.type == type) return t.count;
    return 0;
}

std::string ThrownExceptions::describe() const {
    std::string out;
    for (const Thrower& t : m_throwers)
        out += t.type + " threw " + std::to_string(t.count) + " times, first: " + t.firstMessage +
               "\n";
    return out;
}

} // namespace tl
