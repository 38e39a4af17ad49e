// The tutorial run end to end with its helps: the autopilot closes each pausing help with its
// button, as a player would, and the level still completes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

TEST(TutorialHelpsRun, TheHelpsShowAndTheTutorialStillCompletes) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "tracklight-tutorial-helps";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string cmd = std::string(TRACKLIGHT_BINARY) +
                            " --headless --scene Level0 --autopilot --log --report --data-dir " +
                            dir.string() + " 2>&1";
    std::string out;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe))
        out += buf.data();
    pclose(pipe);
    std::filesystem::remove_all(dir);

    std::size_t at = 0;
    for (const char* line :
         {"I Help combo1", "I Help closed: Combo1Help", "I Help Swipe", "I Help Camera",
          "I Help HornXP", "I Help closed: HornXP", "I Help Brake", "I Help closed: BrakeHelp",
          "I Level Finished", "I Scene loaded: LevelComplete"}) {
        at = out.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n"
                                         << out.substr(0, 4000);
        ++at;
    }
}
