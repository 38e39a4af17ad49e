// Audio costs: making every synthesised clip, and mixing many playing sources into one block.
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/audio/SoundBank.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"

namespace {

void makeEveryClip(benchmark::State& state) {
    // One iteration makes the whole set, so the reported time is the total over all clips, not a
    // mean per clip.
    for (auto _ : state)
        for (std::string_view name : content::clipNames())
            benchmark::DoNotOptimize(content::makeClip(name));
    state.SetLabel("all " + std::to_string(content::clipNames().size()) + " clips");
}
BENCHMARK(makeEveryClip)->Unit(benchmark::kMillisecond);

void makeOneClip(benchmark::State& state) {
    const std::string_view name = content::clipNames()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(content::makeClip(name));
    state.SetLabel(std::string(name));
}
// Both ends are included, giving 15 runs with indices 0 to 14; the index is not checked, so
// clipNames() must hold at least 15 names.
BENCHMARK(makeOneClip)->DenseRange(0, 14)->Unit(benchmark::kMillisecond);

// 32 looping sources, half of them positional around a listener, at assorted pitches: the
// cost of one 1024-frame block (23 ms of sound).
void mix32Sources(benchmark::State& state) {
    tl::Engine engine;
    engine.scenes().addScene("Bench", [](tl::Scene&) {});
    engine.scenes().loadSceneNow("Bench");
    engine.scenes().active().createObject("ears")->addComponent<tl::AudioListener>();
    content::SoundBank bank;
    const auto names = content::clipNames();
    for (int i = 0; i < 32; ++i) {
        tl::GameObject* o = engine.scenes().active().createObject("source");
        // Steps of 0.7 radians round a circle of radius 20; source 0 sits at (0, 0, 20).
        o->transform().setPosition({std::sin(i * 0.7f) * 20.0f, 0.0f, std::cos(i * 0.7f) * 20.0f});
        o->addComponent<tl::AudioSource>([&](tl::AudioSource& s) {
            s.setClip(bank.get(names[static_cast<std::size_t>(i) % names.size()]));
            s.setLoop(true);
            // Twelve pitches from 0.6 to 1.15, then round again: source 13 gets 0.65.
            s.setPitch(0.6f + 0.05f * static_cast<float>(i % 12));
            s.setSpatialBlend(i % 2 == 0 ? 1.0f : 0.0f);
            s.setPlayOnAwake(true);
        });
    }
    tl::Audio& audio = engine.system<tl::Audio>();
    // Two floats per frame, allocated once outside the timed loop.
    std::vector<float> block(2 * 1024);
    for (auto _ : state) {
        audio.renderInto(block.data(), 1024);
        benchmark::DoNotOptimize(block.data());
    }
    // An item is one frame of one source, so each iteration counts 32 × 1024 = 32768 items.
    state.SetItemsProcessed(state.iterations() * 32 * 1024);
}
BENCHMARK(mix32Sources)->Unit(benchmark::kMicrosecond);

} // namespace
