/*
 * Appends lines to a bounded buffer that the queries scan from end to end, while the error tallies
 * live apart from it and survive its trimming.
 */
#include "engine/base/Log.h"

#include <algorithm>

namespace tl {

void Log::write(LogLevel level, std::string_view text) {
    // Dropping the older half in one go means the shift of the remaining lines happens once per
    // 10000 writes, not on each one.
    if (m_lines.size() == kCapacity)
        m_lines.erase(m_lines.begin(), m_lines.begin() + kCapacity / 2);
    m_lines.push_back(LogLine{level, std::string(text)});
    if (level == LogLevel::Error) {
        ++m_errorCount;
        if (m_firstErrors.size() < kKeptFirstErrors) m_firstErrors.emplace_back(text);
    }
    // The sink gets a reference into m_lines, which a later write may invalidate, so it must copy
    // what it wants to keep.
    if (m_sink) m_sink(m_lines.back());
}

bool Log::has(LogLevel level, std::string_view text) const {
    return count(level, text) > 0;
}

bool Log::hasContaining(LogLevel level, std::string_view part) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(part) != std::string::npos;
    });
}

std::size_t Log::count(LogLevel level, std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(m_lines.begin(), m_lines.end(),
                      [&](const LogLine& l) { return l.level == level && l.text == text; }));
}

std::string Log::format(const LogLine& line) {
    return (line.level == LogLevel::Info ? "I " : "E ") + line.text;
}

} // namespace tl
