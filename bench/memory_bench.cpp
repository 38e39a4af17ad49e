// Peak resident memory of fresh processes: the game drawing a scene offscreen at 1280 × 800
// (`--screenshot` after some game seconds: built, drawn, written as a PNG, exited), the game
// headless, and an empty SDL + OpenGL ES program (bench/empty), the floor of any drawn run.
// The process's /proc status is sampled every 20 ms; each figure is the largest resident set
// seen (`peak_mb`) with its anonymous and file-backed parts at that sample (`anon_mb`,
// `file_mb`: heap and driver memory against mapped code and data), and the kernel's own
// high-water mark read at the last sample (`hwm_mb`). Run with --benchmark_repetitions=N for
// medians.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"

namespace {

using bench::benchFolder;
using bench::offscreenEnvironment;

struct Resident {
    double total = 0, anon = 0, file = 0, hwm = 0; // MB
};

/// The process's resident set now, from /proc/PID/status; false once it has gone.
bool sample(pid_t pid, Resident& out) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    bool any = false;
    while (in >> key) {
        double kb = 0;
        if (key == "VmRSS:" && in >> kb)
            out.total = kb / 1024.0, any = true;
        else if (key == "RssAnon:" && in >> kb)
            out.anon = kb / 1024.0;
        else if (key == "RssFile:" && in >> kb)
            out.file = kb / 1024.0;
        else if (key == "VmHWM:" && in >> kb)
            out.hwm = kb / 1024.0;
        in.ignore(4096, '\n');
    }
    return any;
}

/// Runs the program to its end, output thrown away; the largest resident set seen, or a
/// negative total on failure.
Resident runSampled(const std::vector<std::string>& argv) {
    const pid_t pid = bench::startProgram(argv, "/dev/null");
    Resident peak;
    if (pid < 0) return {-1, 0, 0, 0};
    int status = 0;
    for (;;) {
        // Sampled before each look for its end: once reaped it has nothing left to read.
        Resident now;
        if (sample(pid, now)) {
            if (now.total > peak.total) peak = now;
            peak.hwm = std::max(peak.hwm, now.hwm);
        }
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) peak.total = -1;
    return peak;
}

void measure(benchmark::State& state, const std::vector<std::string>& argv) {
    offscreenEnvironment();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const Resident r = runSampled(argv);
        if (r.total < 0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        state.counters["peak_mb"] = r.total;
        state.counters["anon_mb"] = r.anon;
        state.counters["file_mb"] = r.file;
        state.counters["hwm_mb"] = r.hwm;
    }
}

std::string game() {
    return (benchFolder().parent_path() / "app" / "tracklight").string();
}

/// A data folder of the benchmark's own, made empty for each run.
std::string dataFolder() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "tracklight-memory-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_EmptyGlesProgram(benchmark::State& state) {
    measure(state, {(benchFolder() / "empty_gles_frame").string()});
}
BENCHMARK(BM_EmptyGlesProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

/// The scene drawn after `at` game seconds (the interface with it).
void drawn(benchmark::State& state, const std::string& scene, const std::string& at) {
    const std::string dir = dataFolder();
    std::vector<std::string> args = {
        game(), "--screenshot", dir + "/shot.png", "--at", at, "--data-dir", dir};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    measure(state, args);
}

void BM_StartSceneDrawn(benchmark::State& state) {
    drawn(state, "", "0");
}
BENCHMARK(BM_StartSceneDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LevelDrawn(benchmark::State& state) {
    drawn(state, "Level" + std::to_string(state.range(0)), "2");
}
BENCHMARK(BM_LevelDrawn)
    ->Arg(1)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_LevelHeadless(benchmark::State& state) {
    const std::string dir = dataFolder();
    measure(state, {game(), "--headless", "--scene", "Level" + std::to_string(state.range(0)),
                    "--seconds", "30", "--autopilot", "--data-dir", dir});
}
BENCHMARK(BM_LevelHeadless)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
