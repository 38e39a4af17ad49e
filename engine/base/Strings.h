#pragma once
/// Small text helpers shared by the engine's readers of line-based settings.
#include <string_view>

namespace tl {

/// `s` without the spaces, tabs and carriage returns at either end.
inline std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace tl
