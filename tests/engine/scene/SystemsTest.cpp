#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

namespace {

struct Late : tl::EngineSystem {
    explicit Late(tl::Engine&) {}
    int frames = 0;
    void afterUpdate() override { ++frames; }
};

// Creates the first Late from inside its own hook, as a trigger starting the first tween would.
struct Early : tl::EngineSystem {
    explicit Early(tl::Engine& e) : engine(e) {}
    tl::Engine& engine;
    void beforeUpdate() override {
        for (int i = 0; i < 3; ++i)
            engine.system<Late>();
    }
};

template <int N> struct Filler : tl::EngineSystem {
    explicit Filler(tl::Engine&) {}
};

} // namespace

TEST(Systems, ASystemCreatedDuringAHookJoinsTheFrameSafely) {
    tl::Engine engine;
    engine.system<Filler<1>>();
    engine.system<Filler<2>>();
    engine.system<Filler<3>>(); // the list is full, so the next one reallocates it
    engine.system<Early>();
    engine.step(0.02);
    engine.step(0.02);
    EXPECT_EQ(engine.system<Late>().frames, 2);
    EXPECT_EQ(&engine.system<Late>(), engine.findSystem<Late>());
}
