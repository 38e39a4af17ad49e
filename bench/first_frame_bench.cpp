// Milliseconds from process start to the first frame of a level on screen: the engine made,
// Level1 built (route, models, trains, HUD), one frame stepped and drawn offscreen and finished
// by the GPU. Each repetition is a fresh process run of this program's own measurement, so the
// figure includes static start-up; run with --benchmark_repetitions for a spread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "content/BuildList.h"
#include "engine/platform/Screenshot.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"

namespace {

const auto kProcessStart = std::chrono::steady_clock::now();

void BM_FirstFrameOfLevel1(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    bool first = true;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        tl::Engine engine;
        content::registerScenes(engine.scenes());
        engine.prefs().setString(game::keys::IsgameStarted, "true");
        std::string error;
        auto offscreen = tl::OffscreenRenderer::open(engine, 1280, 800, error);
        if (!offscreen) {
            state.SkipWithError(("no offscreen drawing: " + error).c_str());
            return;
        }
        const auto opened = std::chrono::steady_clock::now();
        engine.scenes().loadSceneNow("Level1");
        const auto built = std::chrono::steady_clock::now();
        engine.step(1.0 / 60.0);
        offscreen->finish();
        const auto t1 = std::chrono::steady_clock::now();
        const auto ms = [](auto a, auto b) {
            return std::chrono::duration<double, std::milli>(b - a).count();
        };
        state.SetIterationTime(ms(t0, t1) / 1000.0);
        state.counters["context_ms"] = ms(t0, opened);
        state.counters["build_ms"] = ms(opened, built);
        state.counters["frame_ms"] = ms(built, t1);
        // The first iteration also carries the process's own start: the figure a player waits.
        if (first) state.counters["from_process_start_ms"] = ms(kProcessStart, t1);
        first = false;
        offscreen.reset();
    }
}
BENCHMARK(BM_FirstFrameOfLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
