// How much faster than real time the game runs headless: Level1, Level10 and Level20 played by
// the autopilot through the product's own command line (`--headless --autopilot --profile`),
// from the level's load to its result screen. Reports game seconds per wall second and per CPU
// second of this process (the second is steadier on a shared machine), the frame's P50 / P99
// and the level's load, from the run's own profile. Run with --benchmark_repetitions=N for
// medians.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Run.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_HeadlessLevel(benchmark::State& state) {
    const std::string level = "Level" + std::to_string(state.range(0));
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tracklight-headless-bench-" + level);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        {
            tl::Log log;
            tl::Prefs prefs(dir, log);
            prefs.setString(game::keys::IsgameStarted, "true");
        }
        std::ostringstream out, err;
        const std::vector<std::string> args = {"--headless", "--autopilot", "--scene",   level,
                                               "--profile",  "--data-dir",  dir.string()};
        state.ResumeTiming();
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = cpuSeconds();
        const int code = app::runMain(args, out, err);
        const double cpu = cpuSeconds() - cpu0;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        if (code != 0) {
            state.SkipWithError(("the run failed: " + err.str()).c_str());
            break;
        }
        const nlohmann::json report = nlohmann::json::parse(out.str()); // the report line alone
        const double gameSeconds = report["gameSeconds"].get<double>();
        const nlohmann::json& profile = report["profile"];
        state.counters["game_s"] = gameSeconds;
        state.counters["x_real_time_wall"] = gameSeconds / wall;
        state.counters["x_real_time_cpu"] = gameSeconds / cpu;
        state.counters["frame_p50_ms"] = profile["frame"]["p50"].get<double>();
        state.counters["frame_p99_ms"] = profile["frame"]["p99"].get<double>();
        state.counters["physics_p99_ms"] = profile["phases"]["physics"]["p99"].get<double>();
        state.counters["bullet_p99_ms"] = profile["phases"]["bullet"]["p99"].get<double>();
        state.counters["interface_p99_ms"] = profile["phases"]["interface"]["p99"].get<double>();
        state.counters["load_ms"] = profile["loads"][0]["ms"].get<double>();
        state.counters["largest_frame_ms"] = profile["largestFrame"]["ms"].get<double>();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessLevel)->Arg(1)->Arg(10)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
