#pragma once
/// The run's log on disk, for a player to attach to a report:
/// `$XDG_STATE_HOME/tracklight/tracklight.log`, else `~/.local/state/tracklight/tracklight.log`.
/// Each run starts a new file; the two runs before it are kept as `tracklight.log.1` (the last)
/// and `tracklight.log.2`. Every line is written out as it is logged, so a crash keeps it.
#include <filesystem>
#include <fstream>
#include <string>

namespace tl {
struct LogLine;
}

namespace app {

/// The log file's path from the environment; empty when neither XDG_STATE_HOME nor HOME is set.
std::filesystem::path defaultLogFile();

class LogFile {
  public:
    /// Moves the older runs' files along and opens a new file at `path`, making its folder.
    /// False, with the reason in `error`, when the file cannot be written.
    bool open(const std::filesystem::path& path, std::string& error);
    /// Appends the line in the log's standard form ("I text" or "E text").
    void write(const tl::LogLine& line);

    /// How many runs' files are kept, this one included.
    static constexpr int kRunsKept = 3;

  private:
    std::ofstream m_out;
};

} // namespace app
