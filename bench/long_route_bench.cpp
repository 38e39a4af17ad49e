// How building, checking and playing scale with a route's length: generated routes of 5 and
// 50 km (tools/GeneratedRoute) as level 1 of a data folder of their own. Reports for each
//   check:  the content check of a folder holding the tables and the generated route alone (it
//           reads every table and builds the level), and the process's peak resident memory
//           after it (run first, 5 km before 50 km, so each row shows its own peak);
//   build:  the level scene's load as the game does it, the heap the built scene holds, and
//           how many of the line's cells (game::StretchSleep) are awake at the start;
//   play:   two minutes of the autopilot's drive from the start, headless, in game seconds per
//           wall second and the frame's P50 / P99.
// The 50 km figures against the 5 km ones are the scaling docs/performance.md records.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Run.h"
#include "content/BuildList.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PrefKeys.h"
#include "game/track/StretchSleep.h"
#include "tools/ContentCheck.h"
#include "tools/GeneratedRoute.h"

namespace {

namespace fs = std::filesystem;

double heapMegabytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The generated folder for a length, made once per length and process.
fs::path folderFor(int kilometres) {
    const fs::path dir =
        fs::temp_directory_path() / ("tracklight-long-route-" + std::to_string(kilometres));
    static std::vector<int> made;
    if (std::find(made.begin(), made.end(), kilometres) == made.end()) {
        fs::remove_all(dir);
        tools::writeGeneratedDataFolder(dir / "data", kilometres, 1);
        // The check's own folder: the tables and the generated route, no other route.
        fs::create_directories(dir / "check" / "routes");
        for (const char* file : {"trains.json", "levels.json", "routes/Level1.json"})
            fs::copy_file(dir / "data" / file, dir / "check" / file);
        fs::copy(dir / "data" / "pictures", dir / "check" / "pictures");
        tl::Log log;
        tl::Prefs prefs(dir / "store", log);
        prefs.setString(game::keys::IsgameStarted, "true");
        made.push_back(kilometres);
    }
    return dir;
}

void BM_CheckRoute(benchmark::State& state) {
    const fs::path dir = folderFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const tools::ContentCheckResult r = tools::checkContent(dir / "check");
        for (const std::string& fault : r.faults)
            if (fault.find("needs a route") == std::string::npos) {
                state.SkipWithError(fault.c_str());
                return;
            }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BuildLevel(benchmark::State& state) {
    const fs::path dir = folderFor(static_cast<int>(state.range(0)));
    ::setenv("TRACKLIGHT_DATA", (dir / "data").c_str(), 1);
    double heap = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        tl::EngineConfig config;
        config.dataDir = dir / "store";
        tl::Engine engine(std::move(config));
        content::registerScenes(engine.scenes());
        const double before = heapMegabytes();
        state.ResumeTiming();
        engine.scenes().loadSceneNow("Level1");
        state.PauseTiming();
        heap = heapMegabytes() - before;
        engine.step(1.0 / 60.0);
        if (const auto sleep = engine.findObjectsOfType<game::StretchSleep>(); !sleep.empty()) {
            state.counters["cells"] = sleep.front()->cellCount();
            state.counters["awakeCells"] = sleep.front()->awakeCells();
        }
        if (!engine.scenes().lastBuildError().empty()) {
            state.SkipWithError(engine.scenes().lastBuildError().c_str());
            break;
        }
        state.ResumeTiming();
    }
    ::unsetenv("TRACKLIGHT_DATA");
    state.counters["heapMB"] = heap;
}

void BM_PlayLevel(benchmark::State& state) {
    const fs::path dir = folderFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ostringstream out, err;
        const std::vector<std::string> args = {"--headless",
                                               "--autopilot",
                                               "--scene",
                                               "Level1",
                                               "--seconds",
                                               "120",
                                               "--profile",
                                               "--data",
                                               (dir / "data").string(),
                                               "--data-dir",
                                               (dir / "store").string()};
        const auto t0 = std::chrono::steady_clock::now();
        const int code = app::runMain(args, out, err);
        const double wall = secondsSince(t0);
        if (code != 0) {
            state.SkipWithError(("the run failed: " + err.str()).c_str());
            break;
        }
        const nlohmann::json report = nlohmann::json::parse(out.str()); // the report line alone
        const nlohmann::json& profile = report["profile"];
        const double frameSeconds = profile["frameSeconds"].get<double>();
        state.counters["gameSecondsPerSecond"] = report["gameSeconds"].get<double>() / frameSeconds;
        // The level's first frame starts every component it holds (a cost of the load, once):
        // the rate after it is the one the drive keeps.
        const nlohmann::json& largest = profile["largestFrame"];
        const double first = largest["frame"] == 0 ? largest["ms"].get<double>() / 1000.0 : 0.0;
        const int frames = profile["frames"].get<int>();
        state.counters["gameSecondsPerSecondAfterStart"] =
            (frames - 1) / 60.0 / std::max(1e-9, frameSeconds - first);
        state.counters["frameP50ms"] = profile["frame"]["p50"].get<double>();
        state.counters["frameP99ms"] = profile["frame"]["p99"].get<double>();
        state.counters["wallSeconds"] = wall;
    }
}

} // namespace

BENCHMARK(BM_CheckRoute)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildLevel)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlayLevel)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
