#pragma once
// Running the game's own binary from a test, end to end through its command line, with a data
// folder of the test's own.
#include <filesystem>
#include <string>

namespace testing_support {

struct GameRun {
    int code = -1;   ///< the exit code; -1 when the process did not exit normally
    std::string out; ///< standard output and standard error together
};

/// Runs the game binary with `args` (a command line, words separated by spaces), its log file
/// under `stateDir` (its XDG_STATE_HOME; a shared temporary folder when empty).
GameRun runGame(const std::string& args, const std::filesystem::path& stateDir = {});

/// The whole of `file`'s bytes; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& file);

/// An empty folder under the temporary directory, named after the running test and made unique
/// to this process, removed again when it goes.
class TestFolder {
  public:
    explicit TestFolder(const std::string& prefix);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    /// The game binary run with `args` and this folder as its data folder.
    GameRun run(const std::string& args) const;

  private:
    std::filesystem::path m_path;
};

} // namespace testing_support
