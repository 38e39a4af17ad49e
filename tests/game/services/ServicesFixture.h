#pragma once
// A run from a tiny start scene holding the service objects, with a "Menu" scene that counts
// its loads, stand-ins for the pages the hub calls by name, and short download limits. Frames
// are paced in real time while downloads run, so a server's answer (or its timeout) arrives
// within a few game seconds.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/ServiceObjects.h"
#include "engine/net/Http.h"
#include "engine/scene/Engine.h"
#include "game/services/AdManager.h"
#include "game/services/ServiceSettings.h"
#include "support/FixtureServer.h"

namespace testing_support {

// Stands in for a page or service the hub calls by name, recording each call; it keeps its
// object for the run, as the real pages do.
class CallRecorder : public tl::Behaviour<CallRecorder> {
  public:
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    static void describe(tl::Methods<CallRecorder>& m) {
        m.add("Open", &CallRecorder::Open);
        m.add("Close", &CallRecorder::Close);
        m.add("SetMenuAdTexture", &CallRecorder::SetMenuAdTexture);
        m.add("CheckAutoSignIn", &CallRecorder::CheckAutoSignIn);
        m.add("ShowLeaderBoards", &CallRecorder::ShowLeaderBoards);
        m.add("CreateMGList", &CallRecorder::CreateMGList);
        m.add("Check_UnlockAchievement", &CallRecorder::Check_UnlockAchievement);
        m.add("SubmitScoreToLB", &CallRecorder::SubmitScoreToLB);
    }
    void awake() override { engine().dontDestroyOnLoad(&gameObject()); }
    void Open() { record("Open"); }
    void Close() { record("Close"); }
    void SetMenuAdTexture() { record("SetMenuAdTexture"); }
    void CheckAutoSignIn() { record("CheckAutoSignIn"); }
    void ShowLeaderBoards() { record("ShowLeaderBoards"); }
    void CreateMGList(int n) { record("CreateMGList " + std::to_string(n)); }
    void Check_UnlockAchievement(int n) { record("Check_UnlockAchievement " + std::to_string(n)); }
    void SubmitScoreToLB(int n) { record("SubmitScoreToLB " + std::to_string(n)); }

  private:
    void record(std::string what) { calls->push_back(std::move(what)); }
};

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
        engine.scenes().addScene("Start", [this](tl::Scene& scene) {
            content::buildServiceObjects(scene);
            for (const char* page : {"RatePage", "SharePage", "MenuAdPage", "LCMoreGames"}) {
                tl::GameObject* o = scene.createObject(page);
                recorders.emplace_back(page, o->addComponent<CallRecorder>()->calls);
            }
        });
        engine.scenes().addScene("Menu", [this](tl::Scene&) { ++menuLoads; });
    }

    game::ServiceSettings& settings() { return engine.system<game::ServiceConfig>().settings; }
    void start() { engine.scenes().loadSceneNow("Start"); }

    /// The calls a stand-in received.
    const std::vector<std::string>& calls(const std::string& page) const {
        for (const auto& [name, list] : recorders)
            if (name == page) return *list;
        static const std::vector<std::string> none;
        return none;
    }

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
    std::vector<std::pair<std::string, std::shared_ptr<std::vector<std::string>>>> recorders;
};

} // namespace testing_support
