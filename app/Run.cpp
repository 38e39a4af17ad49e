#include "app/Run.h"

#include <iostream>

#include "app/CommandLine.h"
#include "app/PrefsCommand.h"
#include "app/Report.h"
#include "content/BuildList.h"
#include "engine/platform/MainLoop.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"

namespace app {

namespace {

// A headless run without --seconds still ends: an hour of the run's own clock.
constexpr double kDefaultHeadlessSeconds = 3600.0;

int runPrefs(const Options& o, std::ostream& out, std::ostream& err) {
    tl::Log log;
    log.setSink([&err](const tl::LogLine& line) {
        if (line.level == tl::LogLevel::Error) err << tl::Log::format(line) << '\n';
    });
    tl::Prefs prefs(o.dataDir, log);
    return runPrefsCommand(o.prefsArgs, prefs, out, err);
}

bool startScene(tl::Engine& engine, const Options& o, std::string& name, std::ostream& err) {
    tl::SceneManager& scenes = engine.scenes();
    name = o.scene ? *o.scene : (scenes.sceneCount() > 0 ? scenes.nameAt(0) : "");
    if (scenes.indexOf(name) < 0) {
        err << "unknown scene: " << name << "\nscenes:";
        for (int i = 0; i < scenes.sceneCount(); ++i) err << ' ' << scenes.nameAt(i);
        err << '\n';
        return false;
    }
    scenes.loadSceneNow(name);
    return true;
}

int runGame(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.mode == Options::Mode::Window) {
        std::string why;
        if (!tl::displayAvailable(why)) {
            err << "tracklight: " << why << ".\nRun it without a window: ./play --headless [--scene NAME] [--seconds S]\n";
            return 1;
        }
    }
    tl::EngineConfig config;
    config.dataDir = o.dataDir;
    config.seed = o.seed;
    tl::Engine engine(std::move(config));
    if (o.log) engine.log().setSink([&out](const tl::LogLine& line) { out << tl::Log::format(line) << '\n'; });
    content::registerScenes(engine.scenes());

    std::string start;
    if (!startScene(engine, o, start, err)) return 2;

    if (o.mode == Options::Mode::Window) {
        std::string error;
        if (tl::runWindowed(engine, "Tracklight", error) != 0) {
            err << "tracklight: " << error << '\n';
            return 1;
        }
        return 0;
    }

    const double limit = o.seconds.value_or(kDefaultHeadlessSeconds);
    double runSeconds = 0.0;
    if (limit > 0.0)
        tl::runHeadless(engine, o.dt, [&](double t) {
            runSeconds = t;
            return t + 1e-9 >= limit;
        });
    if (o.report) out << buildReport(engine, RunInfo{start, runSeconds}) << '\n';
    out.flush();
    return 0;
}

} // namespace

int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParseResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        err << "tracklight: " << parsed.error << '\n' << usageText();
        return 2;
    }
    const Options& o = parsed.options;
    if (o.mode == Options::Mode::Prefs) return runPrefs(o, out, err);
    return runGame(o, out, err);
}

} // namespace app
