#pragma once
// A tiny world for engine tests: an engine with one empty scene loaded, stepped at 60 frames
// a second unless a test says otherwise.
#include <string>
#include <vector>

#include "engine/scene/Engine.h"

namespace testing_support {

class World {
  public:
    explicit World(tl::EngineConfig config = {}) : engine(std::move(config)) {
        engine.scenes().addScene("Empty", [](tl::Scene&) {});
        engine.scenes().loadSceneNow("Empty");
    }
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
