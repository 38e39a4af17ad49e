#include "app/Report.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Engine.h"

namespace app {

std::string buildReport(tl::Engine& engine, const RunInfo& run) {
    using nlohmann::json;
    json r;
    r["scene"] = run.startScene;
    r["finalScene"] = engine.scenes().active().name();
    // Level figures come from the level controller once a level has run; none has yet.
    r["state"] = nullptr;
    r["result"] = "running";
    r["failType"] = nullptr;
    for (const char* key : {"xp", "stars", "stationsReached", "totalStations", "speed", "maxSpeed", "speedLimit",
                            "timeLeft"})
        r[key] = nullptr;
    r["gameSeconds"] = engine.time().time();
    r["realSeconds"] = run.runSeconds;
    return r.dump();
}

} // namespace app
