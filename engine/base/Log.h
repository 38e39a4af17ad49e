#pragma once
/// The platform log: information and error lines, echoed to a sink (stdout with --log) and
/// kept in memory so tests and the report can read what was said.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    /// Every line is also handed to the sink as it is written (one sink; empty = none).
    void setSink(Sink sink) { m_sink = std::move(sink); }

    /// The most recent lines, oldest first; at most capacity() are kept.
    const std::vector<LogLine>& lines() const { return m_lines; }
    std::size_t capacity() const { return kCapacity; }
    /// Forgets every line, the error count and the first errors.
    void clear() {
        m_lines.clear();
        m_errorCount = 0;
        m_firstErrors.clear();
    }

    /// Error lines written since the log was made or cleared, those dropped from lines() too.
    std::size_t errorCount() const { return m_errorCount; }
    /// The texts of the first error lines, at most kKeptFirstErrors of them.
    const std::vector<std::string>& firstErrors() const { return m_firstErrors; }
    static constexpr std::size_t kKeptFirstErrors = 5;

    /// Whether a kept line of the level has exactly this text / contains this text.
    bool has(LogLevel level, std::string_view text) const;
    bool hasContaining(LogLevel level, std::string_view part) const;
    std::size_t count(LogLevel level, std::string_view text) const;

    /// The standard echo format of a line: "I text" or "E text".
    static std::string format(const LogLine& line);

  private:
    static constexpr std::size_t kCapacity = 20000;
    std::vector<LogLine> m_lines;
    std::size_t m_errorCount = 0;
    std::vector<std::string> m_firstErrors;
    Sink m_sink;
};

} // namespace tl
