// A real level drawn offscreen: Level1 driven by the autopilot, seen from the start sequence's
// cameras, the orbit view and the cab, 1280 × 800. Per frame it reports the CPU milliseconds of the
// game (the engine's step without its drawing), of the renderer (culling, batching and submitting,
// not waiting for the GPU: Mesa's llvmpipe runs vertex work inside the calls, so this is an upper
// bound for a phone's driver), the draw calls and the triangles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "content/BuildList.h"
#include "engine/platform/Screenshot.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "tools/Autopilot.h"

namespace {

void BM_Level1Frame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    tl::Engine engine;
    content::registerScenes(engine.scenes());
    engine.prefs().setString(game::keys::IsgameStarted, "true");
    engine.scenes().loadSceneNow("Level1");
    tools::Autopilot pilot(engine);
    // Into the drive: the start sequence is over and the train is running between stations.
    const double warmSeconds = static_cast<double>(state.range(0));
    for (int i = 0; i < static_cast<int>(warmSeconds * 60.0); ++i) {
        pilot.beforeFrame();
        engine.step(1.0 / 60.0);
    }
    std::string error;
    auto offscreen = tl::OffscreenRenderer::open(engine, 1280, 800, error);
    if (!offscreen) {
        state.SkipWithError(("no offscreen drawing: " + error).c_str());
        return;
    }
    const tl::Renderer& renderer = engine.system<tl::Renderer>();
    pilot.beforeFrame();
    engine.step(1.0 / 60.0); // first frame uploads every mesh
    offscreen->finish();
    double gameMs = 0.0, renderMs = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        pilot.beforeFrame();
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(1.0 / 60.0); // draws at the end of the frame
        const auto t1 = std::chrono::steady_clock::now();
        const double stepMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double drawMs = renderer.stats().cpuMilliseconds;
        gameMs += stepMs - drawMs;
        renderMs += drawMs;
        ++frames;
        state.SetIterationTime(stepMs / 1000.0);
        offscreen->finish();
    }
    const tl::RenderStats& s = renderer.stats();
    state.counters["game_ms"] = gameMs / static_cast<double>(frames);
    state.counters["render_ms"] = renderMs / static_cast<double>(frames);
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["shadow_calls"] = s.shadowDrawCalls;
    state.counters["ui_calls"] = s.uiDrawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["visible"] = s.visibleObjects;
    state.counters["culled"] = s.culledObjects;
}
// 12 s: the pickup shot at the start station; 40 s: driving, in the free orbit view the level
// opens in; 100 s: running into the second station in the cab view it forces; 178 s: the spot
// camera at the first level crossing, arms down and lamps flashing.
BENCHMARK(BM_Level1Frame)
    ->Arg(12)
    ->Arg(40)
    ->Arg(100)
    ->Arg(178)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

} // namespace
