#include "app/Report.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/RunMonitor.h"
#include "engine/scene/Engine.h"
#include "game/core/Enums.h"
#include "game/level/TrainController.h"

namespace app {

namespace {
double rounded(double v) { return std::round(v * 1e6) / 1e6; }
} // namespace

std::string buildReport(tl::Engine& engine, const RunInfo& run, const RunMonitor& monitor) {
    using nlohmann::json;
    json r;
    r["scene"] = run.startScene;
    r["finalScene"] = engine.scenes().active().name();
    switch (monitor.result()) {
    case RunMonitor::Result::Running: r["result"] = "running"; break;
    case RunMonitor::Result::Completed: r["result"] = "completed"; break;
    case RunMonitor::Result::Failed:
    case RunMonitor::Result::GroundFailed: r["result"] = "failed"; break;
    }
    const game::TrainController* level = game::TrainController::instance;
    r["failType"] = nullptr;
    if (monitor.result() == RunMonitor::Result::GroundFailed) r["failType"] = "Ground";
    else if (monitor.result() == RunMonitor::Result::Failed && level) r["failType"] = game::nameOf(level->failTyepe);
    if (level) {
        r["state"] = game::nameOf(level->State);
        r["xp"] = level->TotalXP;
        r["stars"] = level->LevelStars;
        r["stationsReached"] = level->StationsReached;
        r["totalStations"] = level->TotalStations;
        r["speed"] = level->Speed;
        r["speedLimit"] = level->curSpeedLimit;
    } else {
        for (const char* key : {"state", "xp", "stars", "stationsReached", "totalStations", "speed", "speedLimit"})
            r[key] = nullptr;
    }
    r["maxSpeed"] = monitor.maxSpeed() ? json(*monitor.maxSpeed()) : json(nullptr);
    r["timeLeft"] = monitor.timeLeft() ? json(rounded(*monitor.timeLeft())) : json(nullptr);
    r["gameSeconds"] = rounded(engine.time().time());
    r["realSeconds"] = rounded(run.runSeconds);
    r["trace"] = monitor.trace();
    return r.dump();
}

} // namespace app
