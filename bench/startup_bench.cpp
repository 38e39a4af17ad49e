// From process start to the first picture, in fresh processes side by side: the game drawing
// its start scene once offscreen at 1280 × 800 (`--screenshot` at 0 s: built, drawn, written as
// a PNG, exited) against an empty SDL + OpenGL ES program that opens a context of the same size,
// clears one frame and exits (bench/empty). Each figure is spawn to exit; the game's also
// carries the PNG's encoding. The game runs on an empty data folder (a first start, which
// creates the settings store) and again on the store of a run before (a player's later
// starts). Its `--profile` gives the start scene's build and `picture_ms`,
// process start to the picture drawn and read back, before the PNG. Run with
// --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"

namespace {

using bench::benchFolder;
using bench::offscreenEnvironment;

/// Runs the program to its end with stdout into `outFile`; wall milliseconds, or -1 on failure.
double runTimed(const std::vector<std::string>& argv, const std::string& outFile) {
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = bench::startProgram(argv, outFile);
    if (pid < 0) return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_EmptyGlesProgram(benchmark::State& state) {
    offscreenEnvironment();
    const std::string program = (benchFolder() / "empty_gles_frame").string();
    for (auto _ : state) {
        const double ms = runTimed({program}, "/dev/null");
        if (ms < 0) {
            state.SkipWithError("the empty program failed");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_EmptyGlesProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

/// The game drawing its start scene once; with `firstStart` every run has an empty data folder
/// (the settings store is created, as at a first start), otherwise the store of a run before.
void gameStartScenePicture(benchmark::State& state, bool firstStart) {
    offscreenEnvironment();
    const std::string game = (benchFolder().parent_path() / "app" / "tracklight").string();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "tracklight-startup-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string picture = (dir / "start.png").string(),
                      report = (dir / "report.json").string();
    const std::vector<std::string> args = {game, "--screenshot", picture,      "--at",
                                           "0",  "--profile",    "--data-dir", dir.string()};
    if (!firstStart && runTimed(args, report) < 0) {
        state.SkipWithError("the game failed");
        return;
    }
    for (auto _ : state) {
        if (firstStart) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
        }
        const double ms = runTimed(args, report);
        if (ms < 0) {
            state.SkipWithError("the game failed");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        std::ifstream in(report);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json r = nlohmann::json::parse(text.str(), nullptr, false);
        if (r.is_discarded() || !r.contains("profile")) continue;
        const nlohmann::json& profile = r["profile"];
        if (!profile["loads"].empty())
            state.counters["start_scene_build_ms"] = profile["loads"][0]["ms"].get<double>();
        if (profile.contains("pictureMs") && profile["pictureMs"].is_number())
            state.counters["picture_ms"] = profile["pictureMs"].get<double>();
    }
    std::filesystem::remove_all(dir);
}

void BM_GameStartScenePicture(benchmark::State& state) {
    gameStartScenePicture(state, true);
}
BENCHMARK(BM_GameStartScenePicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GameStartScenePictureAgain(benchmark::State& state) {
    gameStartScenePicture(state, false);
}
BENCHMARK(BM_GameStartScenePictureAgain)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
