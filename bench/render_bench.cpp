// The renderer's CPU cost per frame over a route-sized scene: 20,000 copies of one box (the
// sleepers, posts and trees of a level share a handful of meshes) and 500 meshes of their own
// (stations, signals, buildings), drawn offscreen on Mesa's software rasteriser. The time
// reported is the renderer's own CPU time to cull, batch and submit a frame, not the wait for
// the GPU, which on a software rasteriser says nothing about a phone. Mesa's llvmpipe shades
// vertices inside the draw calls, so the submit part carries vertex work a GPU would do;
// prepare_ms is the part before any draw call (lights, culling, batching, geometry).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

namespace {

void buildRoute(tl::Engine& engine) {
    engine.scenes().addScene("Route", [](tl::Scene& scene) {
        tl::GameObject* camera = scene.createObject("Camera");
        camera->addComponent<tl::Camera>();
        camera->transform().setPosition({0, 6, -30});
        camera->transform().lookAt({0, 0, 60});
        tl::GameObject* sun = scene.createObject("Directional Light");
        sun->addComponent<tl::Light>();
        sun->transform().setEulerAngles({50, -30, 0});

        // Sleepers along a straight track, posts and trees either side: one mesh, a few
        // materials, spread over 2 km so that culling has work to do.
        auto box = std::make_shared<tl::Mesh>(tl::MeshBuilder::box({2.4f, 0.15f, 0.25f}));
        const std::shared_ptr<tl::Material> materials[] = {
            tl::Material::make({0.4f, 0.3f, 0.2f, 1}), tl::Material::make({0.5f, 0.5f, 0.5f, 1}),
            tl::Material::make({0.2f, 0.5f, 0.2f, 1}), tl::Material::make({0.6f, 0.6f, 0.5f, 1})};
        for (int i = 0; i < 20000; ++i) {
            tl::GameObject* o = scene.createObject("Sleeper");
            const int lane = i % 4;
            o->transform().setPosition({(lane - 1.5f) * 4.0f, 0.0f, (i / 4) * 0.4f - 20.0f});
            o->addComponent<tl::MeshRenderer>([&](tl::MeshRenderer& r) {
                r.mesh = box;
                r.material = materials[lane];
            });
        }
        // Unique meshes: each its own mesh and material, as hand-built set pieces are.
        for (int i = 0; i < 500; ++i) {
            tl::GameObject* o = scene.createObject("SetPiece");
            o->transform().setPosition({(i % 2 ? 15.0f : -15.0f), 0.0f, i * 4.0f});
            o->addComponent<tl::MeshRenderer>([&](tl::MeshRenderer& r) {
                r.mesh = std::make_shared<tl::Mesh>(
                    i % 3 == 0 ? tl::MeshBuilder::cylinder(0.5f + i % 5 * 0.1f, 4.0f, 12)
                               : tl::MeshBuilder::box({3.0f, 2.0f + i % 7, 3.0f}));
                r.material = tl::Material::make({0.3f + (i % 10) * 0.05f, 0.4f, 0.5f, 1});
            });
        }
    });
    engine.scenes().loadSceneNow("Route");
}

void BM_RenderRouteFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    tl::Engine engine;
    buildRoute(engine);
    engine.step(1.0 / 60.0);
    std::string error;
    const int width = static_cast<int>(state.range(0)), height = width * 10 / 16;
    std::unique_ptr<tl::OffscreenRenderer> offscreen =
        tl::OffscreenRenderer::open(engine, width, height, error);
    if (!offscreen) {
        state.SkipWithError(("no offscreen drawing: " + error).c_str());
        return;
    }
    // The first frame uploads every mesh and draws the icons; it is not a steady frame.
    offscreen->render();
    offscreen->finish();
    const tl::Renderer& renderer = engine.system<tl::Renderer>();
    for (auto _ : state) {
        offscreen->render();
        state.SetIterationTime(renderer.stats().cpuMilliseconds / 1000.0);
        offscreen->finish();
    }
    const tl::RenderStats& s = renderer.stats();
    state.counters["prepare_ms"] = s.prepareMilliseconds;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["shadow_draw_calls"] = s.shadowDrawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["visible"] = s.visibleObjects;
    state.counters["culled"] = s.culledObjects;
}
BENCHMARK(BM_RenderRouteFrame)->Arg(640)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
