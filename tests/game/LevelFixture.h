/*
 * Builds a small playable level in memory and steps it by frames or seconds. The constructor
 * stores the preferences, registers the scenes, then loads the table scene and after it the level
 * scene, whose build() makes the trains, any extra objects and the manager, in that order. Tests
 * then reach the running parts through the accessors, and the destructor fails the test if the
 * engine recorded an exception.
 */
#pragma once
// A tiny level without track: the controller and countdown on "GameManager", two bare trains
// under "PlayerTrains", the real HUD, the per-level table, and empty result scenes. Tests set a
// train's speed directly (its TrainSelfControll has no body to measure).
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "content/LevelHud.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "game/driving/TrainSelfControll.h"
#include "game/frontend/ObjectivePopUp.h"
#include "game/level/CamManager.h"
#include "game/level/Timer.h"
#include "game/level/TrainController.h"

namespace testing_support {

struct TinyLevelOptions {
    std::string sceneName = "Level1";
    bool gameStarted = true; // "IsgameStarted" stored: the level's own table applies
    int selTrain = 1;
    int maxXP = 300;
    int totalTime = 200;
    int totalStops = 2;
    /// Objects of the level made before "GameManager" (the trains come first too).
    std::function<void(tl::Scene&)> beforeController = {};
};

class TinyLevel {
  public:
    // The preferences are written before any scene is loaded, so components find them from the
    // start. The scene callbacks keep `this` and read the options at load time, so the object must
    // stay where it was made.
    explicit TinyLevel(TinyLevelOptions o = {}) : options(std::move(o)) {
        if (options.gameStarted) engine.prefs().setString(game::keys::IsgameStarted, "true");
        engine.prefs().setInt(game::keys::SelTrain, options.selTrain);
        auto& scenes = engine.scenes();
        scenes.addScene("Table", [this](tl::Scene& s) {
            s.createObject("Objective")
                ->addComponent<game::ObjectivePopUp>([this](game::ObjectivePopUp& p) {
                    // One entry in each list: the table describes a single level.
                    p.TotalTime = {options.totalTime};
                    p.TotalStops = {options.totalStops};
                    p.maxXP = {options.maxXP};
                });
        });
        scenes.addScene(options.sceneName, [this](tl::Scene& s) { build(s); });
        for (const char* result : {"LevelComplete", "LevelFail", "levelFailed", "Loading", "Menu"})
            scenes.addScene(result, [](tl::Scene&) {});
        // The table comes first, so its values are set before the level's controller is made.
        scenes.loadSceneNow("Table");
        scenes.loadSceneNow(options.sceneName);
    }
    ~TinyLevel() { expectNoExceptions(engine); }

    // Dereferences the static instance without a check, as train() does, so call it only while the
    // level's objects exist.
    game::TrainController& controller() { return *game::TrainController::instance; }
    game::Timer& timer() { return *engine.find("GameManager")->getComponent<game::Timer>(); }
    game::TrainSelfControll& train() { return *game::TrainSelfControll::instance; }
    std::string scene() { return engine.scenes().active().name(); }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine.step(dt);
    }
    // Adding 0.5 rounds to the nearest frame: 0.51 s is 30.6 frames and runs 31. It also keeps a
    // product just under a whole number from losing a frame.
    void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Declared before the engine and so destroyed after it, since the engine's scene callbacks
    // read it.
    TinyLevelOptions options;
    tl::Engine engine;
    content::LevelHud hud;

  private:
    void build(tl::Scene& s) {
        tl::GameObject* trains = s.createObject("PlayerTrains");
        for (int n = 1; n <= 2; ++n) {
            tl::GameObject* t = s.createObject("Train" + std::to_string(n), trains);
            t->addComponent<game::TrainSelfControll>(
                [](game::TrainSelfControll& c) { c.MaxSpeed = 120; });
            t->addComponent<game::CamManager>();
            // Both trains start inactive, and nothing in this fixture turns one on.
            t->setActive(false);
        }
        if (options.beforeController) options.beforeController(s);
        tl::GameObject* manager = s.createObject("GameManager");
        auto* controller =
            manager->addComponent<game::TrainController>([&](game::TrainController& c) {
                c.maxXP = {options.maxXP};
                // The HUD is built while the controller is being set up, because it needs the
                // controller itself.
                hud = content::buildLevelHud(s, c);
            });
        (void)controller;
        manager->addComponent<game::Timer>();
    }
};

} // namespace testing_support
