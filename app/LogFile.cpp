/*
 * Finds the log's place, shifts the files of earlier runs along and writes the current run's
 * lines. open() has to come before write(), and its failure leaves the choice of going on without
 * a file to the caller.
 */
#include "app/LogFile.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace app {

std::filesystem::path defaultLogFile() {
    std::filesystem::path state;
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg)
        state = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        state = std::filesystem::path(home) / ".local" / "state";
    else
        return {};
    return state / "tracklight" / "tracklight.log";
}

bool LogFile::open(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot make " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    auto numbered = [&](int n) {
        return n == 0 ? path : std::filesystem::path(path.string() + "." + std::to_string(n));
    };
    // The oldest kept run makes way; each newer one moves up a number.
    for (int n = kRunsKept - 1; n > 0; --n) {
        // Going from the highest number down keeps a file from being overwritten before it has
        // moved: with three kept, .1 replaces .2 first, then the unnumbered file becomes .1. Gaps
        // are skipped.
        if (!std::filesystem::exists(numbered(n - 1), ec)) continue;
        std::filesystem::rename(numbered(n - 1), numbered(n), ec);
        if (ec) {
            error = "cannot keep " + numbered(n - 1).string() + ": " + ec.message();
            return false;
        }
    }
    m_out.open(path, std::ios::out | std::ios::trunc);
    if (!m_out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

void LogFile::write(const tl::LogLine& line) {
    // Once the stream has failed, further lines are dropped silently.
    if (!m_out) return;
    m_out << tl::Log::format(line) << '\n';
    m_out.flush();
}

} // namespace app
