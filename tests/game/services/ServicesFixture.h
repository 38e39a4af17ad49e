#pragma once
// A run from a tiny start scene holding the service objects and their pages, with a "Menu"
// scene that counts its loads, and short download limits. Frames are paced in real time while
// downloads run, so a server's answer (or its timeout) arrives within a few game seconds.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "content/ServiceObjects.h"
#include "engine/net/Http.h"
#include "engine/scene/Engine.h"
#include "game/services/AdManager.h"
#include "game/services/ServiceConfig.h"
#include "game/services/ServiceSettings.h"
#include "support/FixtureServer.h"

namespace testing_support {

class ServicesRun {
  public:
    explicit ServicesRun(tl::EngineConfig config = {}) : engine(std::move(config)) {
        game::ServiceSettings& s = engine.system<game::ServiceConfig>().settings;
        for (tl::HttpLimits* l : {&s.documentLimits, &s.imageLimits}) {
            l->connectSeconds = 1.0;
            l->totalSeconds = 2.0;
            l->lowSpeedSeconds = 1;
        }
        s.applicationId = "org.example.train";
        engine.system<tl::Http>().setNetworkAvailable(true);
        engine.scenes().addScene("Start",
                                 [](tl::Scene& scene) { content::buildServiceObjects(scene); });
        engine.scenes().addScene("Menu", [this](tl::Scene&) { ++menuLoads; });
    }
    ~ServicesRun() { expectNoExceptions(engine); }

    game::ServiceSettings& settings() { return engine.system<game::ServiceConfig>().settings; }
    void start() { engine.scenes().loadSceneNow("Start"); }

    /// Steps 1/60 s frames until `seconds` of game time have passed; while downloads are
    /// running, each frame also lets 12 ms of real time pass, so game time runs at most about
    /// 1.4 times as fast as real time and a download's 2 s limit ends within 3 game seconds.
    void run(double seconds) {
        const double until = engine.time().time() + seconds;
        while (engine.time().time() + 1e-9 < until) {
            if (engine.system<tl::Http>().pending() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(12));
            engine.step(1.0 / 60.0);
        }
    }
    /// Runs until `done` holds, at most `seconds` of game time; whether it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double until = engine.time().time() + seconds;
        while (!done() && engine.time().time() < until)
            run(1.0 / 60.0);
        return done();
    }

    /// Index of the first log line containing the text, or -1.
    int logIndex(const std::string& part) const {
        const auto& lines = const_cast<tl::Engine&>(engine).log().lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    tl::Engine engine;
    int menuLoads = 0;
};

} // namespace testing_support
