/*
 * Gathers the state of a finished or stopped run into JSON text. buildReport combines what the
 * caller measured, what the monitor saw, the engine's own counters and the level objects reached
 * through their static instances, so it must be called while the engine still lives. Figures that
 * do not exist become null. The profile part is shared with buildProfile, which prints it alone.
 */
#include "app/Report.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/ProcessClock.h"
#include "app/RunMonitor.h"
#include "engine/scene/Engine.h"
#include "game/core/Enums.h"
#include "game/level/RideComfort.h"
#include "game/level/TrainController.h"

namespace app {

namespace {
double rounded(double v) {
    // Six decimals drop the noise of adding up many frame times: 0.30000000000000004 is written as
    // 0.3.
    return std::round(v * 1e6) / 1e6;
}

nlohmann::json figures(const tl::FrameProfile::Figures& f) {
    // Four decimals of a millisecond, so phases far shorter than a millisecond still show a
    // figure.
    const auto ms = [](double v) { return std::round(v * 1e4) / 1e4; };
    return {{"p50", ms(f.p50)}, {"p99", ms(f.p99)}, {"max", ms(f.max)}};
}

nlohmann::json profileJson(const tl::FrameProfile* profile) {
    using nlohmann::json;
    if (!profile) return nullptr;
    json p;
    p["frames"] = profile->frames();
    p["frame"] = figures(profile->frame());
    json phases = json::object();
    for (std::size_t i = 0; i < tl::kFramePhaseCount; ++i) {
        const auto phase = static_cast<tl::FramePhase>(i);
        phases[tl::framePhaseName(phase)] = figures(profile->phase(phase));
    }
    p["phases"] = phases;
    const tl::FrameProfile::Frame& largest = profile->largestFrame();
    p["largestFrame"] = {{"frame", largest.index},
                         {"ms", std::round(largest.milliseconds * 1e3) / 1e3},
                         {"scene", largest.scene}};
    json loads = json::array();
    for (const tl::FrameProfile::SceneLoad& load : profile->loads())
        loads.push_back({{"scene", load.scene}, {"ms", std::round(load.milliseconds * 1e3) / 1e3}});
    p["loads"] = loads;
    p["frameSeconds"] = rounded(profile->frameSeconds());
    // From the process's start to the end of its first frame (drawing included when drawn).
    const double sinceStart = millisecondsSinceProcessStart();
    if (profile->frames() > 0 && sinceStart >= 0.0) {
        // Both values are ages measured up to now, which lets two clocks with different starting
        // points be combined. If the process began 900 ms ago and the first frame ended 650 ms
        // ago, the first frame took until 250 ms after the start.
        const double sinceFirst = std::chrono::duration<double, std::milli>(
                                      tl::FrameProfile::Clock::now() - profile->firstFrameEnd())
                                      .count();
        p["firstFrameMs"] = std::round((sinceStart - sinceFirst) * 10.0) / 10.0;
    } else {
        p["firstFrameMs"] = nullptr;
    }
    return p;
}
} // namespace

std::string buildProfile(tl::Engine& engine) {
    return profileJson(engine.profile()).dump();
}

std::string buildReport(tl::Engine& engine, const RunInfo& run, const RunMonitor& monitor) {
    using nlohmann::json;
    json r;
    r["scene"] = run.startScene;
    r["finalScene"] = engine.scenes().active().name();
    switch (monitor.result()) {
    case RunMonitor::Result::Running:
        r["result"] = "running";
        break;
    case RunMonitor::Result::Completed:
        r["result"] = "completed";
        break;
    case RunMonitor::Result::Failed:
    case RunMonitor::Result::GroundFailed:
        r["result"] = "failed";
        break;
    }
    const game::TrainController* level = game::TrainController::instance;
    r["failType"] = nullptr;
    // A ground failure is named from the monitor alone. Any other failure needs the level
    // controller for its type, and without one the type stays null.
    if (monitor.result() == RunMonitor::Result::GroundFailed)
        r["failType"] = "Ground";
    else if (monitor.result() == RunMonitor::Result::Failed && level)
        r["failType"] = game::nameOf(level->failTyepe);
    if (level) {
        r["state"] = game::nameOf(level->State);
        r["xp"] = level->TotalXP;
        r["stars"] = level->LevelStars;
        r["stationsReached"] = level->StationsReached;
        r["totalStations"] = level->TotalStations;
        r["speed"] = level->Speed;
        r["speedLimit"] = level->curSpeedLimit;
    } else {
        // Writing the level keys as null keeps them present, so a reader need not tell a missing
        // key from a missing level.
        for (const char* key :
             {"state", "xp", "stars", "stationsReached", "totalStations", "speed", "speedLimit"})
            r[key] = nullptr;
    }
    const game::RideComfort* ride = game::RideComfort::instance;
    r["comfort"] = ride ? json(ride->score()) : json(nullptr);
    // This tests whether a speed was recorded, not its value, so a recorded 0 is reported as 0.
    // Both branches are wrapped in json because the conditional needs one common type.
    r["maxSpeed"] = monitor.maxSpeed() ? json(*monitor.maxSpeed()) : json(nullptr);
    r["timeLeft"] = monitor.timeLeft() ? json(rounded(*monitor.timeLeft())) : json(nullptr);
    r["gameSeconds"] = rounded(engine.time().time());
    r["realSeconds"] = rounded(run.runSeconds);
    r["trace"] = monitor.trace();
    r["heldAtSignal"] = run.heldAtSignal.empty() ? json(nullptr) : json(run.heldAtSignal);
    // Declared as an array so that a run without exceptions reports [] and not null.
    json thrown = json::array();
    for (const tl::ThrownExceptions::Thrower& t : engine.exceptions().throwers())
        thrown.push_back({{"type", t.type}, {"count", t.count}, {"first", t.firstMessage}});
    r["exceptions"] = thrown;
    r["errors"] = {{"count", engine.log().errorCount()}, {"first", engine.log().firstErrors()}};
    if (engine.profile()) {
        r["profile"] = profileJson(engine.profile());
        // Added only here, because the picture time comes from RunInfo, which buildProfile does
        // not receive. A negative time means unknown and becomes null.
        r["profile"]["pictureMs"] =
            run.pictureMs >= 0.0 ? json(std::round(run.pictureMs * 10.0) / 10.0) : json(nullptr);
    }
    // dump() without an indent writes no line breaks, and those inside strings are escaped, so the
    // report stays on one line.
    return r.dump();
}

} // namespace app
