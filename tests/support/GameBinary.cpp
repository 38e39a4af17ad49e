#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>

namespace testing_support {

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

GameRun runGame(const std::string& args, const std::filesystem::path& stateDir) {
    GameRun r;
    // The game's log file goes to the test's own folder, never to the user's.
    const std::filesystem::path state =
        stateDir.empty() ? std::filesystem::temp_directory_path() / "tracklight-test-state"
                         : stateDir;
    const std::string command =
        "XDG_STATE_HOME='" + state.string() + "' " + TRACKLIGHT_BINARY + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe))
        r.out += buf.data();
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TestFolder::TestFolder(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix;
    if (test) name += std::string("-") + test->test_suite_name() + "-" + test->name();
    for (char& c : name)
        if (c == '/') c = '_';
    // mkdtemp makes the folder unique to this run, so two test runs on one machine never share a
    // store, and nothing left by an earlier run is picked up.
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a test folder from " + pattern);
    m_path = pattern;
}

TestFolder::~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

GameRun TestFolder::run(const std::string& args) const {
    return runGame(args + " --data-dir " + m_path.string(), m_path / "state");
}

} // namespace testing_support
