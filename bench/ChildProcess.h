#pragma once
// What the benchmarks that run the game as a child process share: where the built programs
// are, the offscreen environment, and starting a program.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

/// The folder of the running benchmark (build/…/bench).
inline std::filesystem::path benchFolder() {
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0
               ? std::filesystem::path(std::string(self, static_cast<std::size_t>(n))).parent_path()
               : std::filesystem::current_path();
}

/// No display and no sound device: SDL's offscreen video, Mesa's software GL, dummy audio.
inline void offscreenEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
}

/// Starts the program with its standard output into `outFile`; its process id, or -1.
inline pid_t startProgram(const std::vector<std::string>& argv, const std::string& outFile) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return spawned == 0 ? pid : -1;
}

} // namespace bench
