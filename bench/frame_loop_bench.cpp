// The cost of the engine's frame loop: many updating components, and one broadcast into a
// deep hierarchy.
#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"

namespace {

class Spinner : public tl::Behaviour<Spinner> {
  public:
    float angle = 0.0f;
    int pings = 0;
    // The string given here is the one broadcastMessage is called with in
    // BM_BroadcastIntoHierarchy, so the two must stay the same.
    static void describe(tl::Methods<Spinner>& m) { m.add("Ping", &Spinner::Ping); }
    // Scaled by deltaTime, so the angle grows by 90 per second of game time whatever the frame
    // length: a delta of 1/60 s adds 1.5.
    void update() override { angle += 90.0f * engine().time().deltaTime(); }
    void Ping() { ++pings; }
};

// The scene's builder adds nothing, so the measured load is what each benchmark creates
// afterwards. Call it before using scenes().active().
void emptyScene(tl::Engine& engine) {
    engine.scenes().addScene("Bench", [](tl::Scene&) {});
    engine.scenes().loadSceneNow("Bench");
}

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    tl::Engine engine;
    emptyScene(engine);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine.scenes().active().createObject("Spinner")->addComponent<Spinner>();
    engine.step(1.0 / 60.0); // the first frame runs every start()
    for (auto _ : state)
        engine.step(1.0 / 60.0);
    state.counters["objects"] = count;
    // An item is one object stepped through one frame, so the reported rate stays comparable if
    // the object count changes.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A train-like tree: a root, 10 cars, each with 99 parts: 1,001 objects.
void BM_BroadcastIntoHierarchy(benchmark::State& state) {
    tl::Engine engine;
    emptyScene(engine);
    tl::Scene& scene = engine.scenes().active();
    tl::GameObject* root = scene.createObject("Train");
    root->addComponent<Spinner>();
    for (int car = 0; car < 10; ++car) {
        tl::GameObject* c = scene.createObject("Car", root);
        c->addComponent<Spinner>();
        for (int part = 0; part < 99; ++part)
            scene.createObject("Part", c)->addComponent<Spinner>();
    }
    benchmark::DoNotOptimize(root);
    for (auto _ : state)
        root->broadcastMessage("Ping");
    // One root plus ten cars, each counted with its 99 parts: 1 + 10 * 100 = 1001.
    state.counters["objects"] = 1 + 10 * 100;
}
BENCHMARK(BM_BroadcastIntoHierarchy)->Unit(benchmark::kMicrosecond);

} // namespace
