#pragma once
// A tiny world for engine tests: an engine with one empty scene loaded, stepped at 60 frames
// a second unless a test says otherwise. Every fixture that steps an engine fails its test when
// a component threw (the engine logs and swallows exceptions, so nothing else would).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"

namespace testing_support {

/// Fails the running test when anything the engine ran threw. A test that makes a component
/// throw on purpose checks engine.exceptions() itself and clears it.
inline void expectNoExceptions(tl::Engine& engine) {
    EXPECT_TRUE(engine.exceptions().empty()) << engine.exceptions().describe();
}

class World {
  public:
    explicit World(tl::EngineConfig config = {}) : engine(std::move(config)) {
        engine.scenes().addScene("Empty", [](tl::Scene&) {});
        engine.scenes().loadSceneNow("Empty");
    }
    ~World() { expectNoExceptions(engine); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    tl::Scene& scene() { return engine.scenes().active(); }
    tl::GameObject* object(const std::string& name, tl::GameObject* parent = nullptr) {
        return scene().createObject(name, parent);
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine.step(dt);
    }
    /// Steps until `seconds` of real time have passed.
    void run(double seconds, double dt = 1.0 / 60.0) {
        frames(static_cast<int>(seconds / dt + 0.5), dt);
    }

    tl::Engine engine;
};

/// An ordered record of what happened, shared by the recording components of a test.
using Journal = std::vector<std::string>;

} // namespace testing_support
