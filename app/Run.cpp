#include "app/Run.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <sched.h>

#include "app/CommandLine.h"
#include "app/LogFile.h"
#include "app/PrefsCommand.h"
#include "app/ProcessClock.h"
#include "app/Report.h"
#include "app/RunMonitor.h"
#include "app/ServiceOptions.h"
#include "app/StoreWarning.h"
#include "content/BuildList.h"
#include "content/ContentChecksum.h"
#include "content/DataFile.h"
#include "engine/input/Input.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Screenshot.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/replay/RunCode.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameVersion.h"
#include "game/core/PlayerInput.h"
#include "game/core/SceneNames.h"
#include "game/level/BestRuns.h"
#include "game/level/FpsDisplay.h"
#include "tools/ActionScript.h"
#include "tools/Autopilot.h"
#include "tools/ContentCheck.h"
#include "tools/LevelPlayCheck.h"
#include "tools/RunRecorder.h"
#include "tools/RunReplay.h"
#include "tools/ScriptedInput.h"

// Index of this file:
// [SECTION] Start: prefs, the start scene, actions and recordings
// [SECTION] The game run: window, headless, screenshot
// [SECTION] The content check
// [SECTION] The command line

namespace app {

// [SECTION] Start: prefs, the start scene, actions and recordings

namespace {

// A headless run without --seconds still ends: an hour of the run's own clock.
constexpr double kDefaultHeadlessSeconds = 3600.0;

bool isResultScene(const std::string& name) {
    return name == game::scenes::kLevelComplete || name == game::scenes::kLevelFail ||
           name == game::scenes::kGroundFail;
}

// "Level" and a number: a scene where a level is played.
bool isLevelScene(const std::string& name) {
    constexpr std::string_view prefix = "Level";
    return name.size() > prefix.size() && name.starts_with(prefix) &&
           name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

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
        for (int i = 0; i < scenes.sceneCount(); ++i)
            err << ' ' << scenes.nameAt(i);
        err << '\n';
        return false;
    }
    scenes.loadSceneNow(name);
    if (!scenes.lastBuildError().empty()) {
        err << "tracklight: the scene " << name << " could not be built:\n"
            << scenes.lastBuildError() << '\n';
        return false;
    }
    return true;
}

// An actions file is a short script: anything larger is not one (a device such as /dev/zero
// would otherwise be read for ever).
constexpr std::size_t kMaxActionsBytes = 4u << 20;

// Reads all of `in` into `text`; false when it holds more than `cap` bytes.
bool readAtMost(std::istream& in, std::size_t cap, std::string& text) {
    text.clear();
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > cap) return false;
    }
    return true;
}

bool loadActions(const Options& o, tools::ActionScript& script, std::ostream& err) {
    const std::string& name = *o.actions;
    std::string text;
    bool withinCap = false;
    if (name == "-") {
        withinCap = readAtMost(std::cin, kMaxActionsBytes, text);
    } else {
        std::error_code ec;
        if (std::filesystem::is_directory(name, ec)) {
            err << "tracklight: the actions file " << name << " is a folder\n";
            return false;
        }
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            err << "tracklight: cannot read the actions file " << name << '\n';
            return false;
        }
        withinCap = readAtMost(in, kMaxActionsBytes, text);
    }
    if (!withinCap) {
        err << "tracklight: " << name << ": an actions script is at most 4 MiB\n";
        return false;
    }
    std::istringstream in(text);
    std::string error;
    const bool ok = tools::parseActionScript(in, script, error);
    if (!ok) err << "tracklight: " << name << ": " << error << '\n';
    return ok;
}

// The recording a replay plays, from its file or its code; nothing, with the reason on `err`,
// when it cannot be read.
std::optional<tl::Recording> loadReplay(const Options& o, std::ostream& err) {
    std::variant<tl::Recording, tl::RecordingError> r;
    std::string source;
    if (o.replayCode) {
        source = "the run code";
        r = tl::decodeRunCode(*o.replayCode);
    } else {
        source = *o.replay;
        std::error_code ec;
        std::ifstream in(*o.replay, std::ios::binary);
        std::string text;
        if (std::filesystem::is_directory(*o.replay, ec) || !in) {
            err << "tracklight: cannot read the recording " << *o.replay << '\n';
            return std::nullopt;
        }
        if (!readAtMost(in, tl::kMaxRecordingBytes, text)) {
            err << "tracklight: " << *o.replay << ": a recording is at most 64 MiB\n";
            return std::nullopt;
        }
        r = tl::readRecording(text);
    }
    if (const auto* e = std::get_if<tl::RecordingError>(&r)) {
        err << "tracklight: " << source << " is refused: " << e->message << '\n';
        return std::nullopt;
    }
    return std::get<tl::Recording>(std::move(r));
}

// This game's binary again with --replay-code CODE, started directly (no shell reads the code,
// which has been checked already and is one argument whatever it holds).
bool launchReplayWindow(const std::string& code, std::string& error) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "this game's program could not be found: " + ec.message();
        return false;
    }
    const std::string program = self.string();
    std::vector<std::string> words = {program, "--replay-code", code};
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int status = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (status != 0) {
        error = std::strerror(status);
        return false;
    }
    // The replay runs beside this game for as long as the player watches: reap it off the main
    // thread when it ends, so no zombie is left behind.
    std::thread([child] {
        int childStatus = 0;
        waitpid(child, &childStatus, 0);
    }).detach();
    return true;
}

bool writeRecordingFile(const std::string& path, const tl::Recording& recording,
                        std::ostream& err) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << tl::writeRecording(recording);
    out.flush();
    if (out) return true;
    err << "tracklight: the recording could not be written to " << path << '\n';
    return false;
}

// [SECTION] The game run: window, headless, screenshot

int runGame(const Options& given, std::ostream& out, std::ostream& err,
            const ExtraScenes& extraScenes) {
    std::optional<tl::Recording> replayed;
    if (given.replay || given.replayCode) {
        replayed = loadReplay(given, err);
        if (!replayed) return 1;
    }
    Options o = given;
    if (replayed) {
        o.scene = replayed->scene;
        if (!replayed->frameTimes.empty()) o.dt = replayed->frameTimes.front().seconds;
    }
    if (o.mode == Options::Mode::Window) {
        std::string why;
        if (!tl::displayAvailable(why)) {
            err << "tracklight: " << why
                << ".\nRun it without a window: ./play --headless [--scene NAME] [--seconds S]\n";
            return 1;
        }
    }
    tools::ActionScript script;
    if (o.actions && !loadActions(o, script, err)) return 2;

    tl::EngineConfig config;
    // A replay plays on a store of its own in memory: the player's progress is not touched.
    if (!replayed) config.dataDir = o.dataDir;
    config.openStoreAhead = true;
    config.seed = replayed ? replayed->seed : runSeed(o, clockSeed());
    const std::uint64_t seed = config.seed;
    tl::Engine engine(std::move(config));
    LogFile logFile;
    std::string logFileError;
    const std::filesystem::path logPath = defaultLogFile();
    const bool logFileOpen = !logPath.empty() && logFile.open(logPath, logFileError);
    // Lines written while the engine was made (the store's among them) go out too.
    for (const tl::LogLine& line : engine.log().lines()) {
        logFile.write(line);
        if (o.log) out << tl::Log::format(line) << '\n';
    }
    engine.log().setSink([&out, &logFile, echo = o.log](const tl::LogLine& line) {
        logFile.write(line);
        if (echo) out << tl::Log::format(line) << '\n';
    });
    if (!logFileOpen)
        engine.log().error("No log file: " +
                           (logPath.empty() ? std::string("neither XDG_STATE_HOME nor HOME is set")
                                            : logFileError));
    // A run that draws opens its window, and has its icons and font made on workers, while the
    // store opens and the first scene builds: none of them waits for the driver's start-up.
    std::unique_ptr<tl::GlWindow> window;
    if (o.mode != Options::Mode::Headless) {
        engine.system<tl::Renderer>().prepareAhead();
        std::string error;
        if (o.mode == Options::Mode::Window)
            window = tl::GlWindow::open(tl::GlWindowOptions{}, error);
        else
            window = tl::openOffscreenWindow(error);
        if (!window) {
            err << "tracklight: " << (o.mode == Options::Mode::Window ? "" : "no screenshot: ")
                << error << '\n';
            return 1;
        }
    }
    engine.system<game::FpsDisplay>().forced = o.showFps;
    content::registerScenes(engine.scenes());
    if (extraScenes) extraScenes(engine.scenes());
    const std::string checksum = content::contentChecksum(content::dataDirectory());
    if (replayed) {
        if (const std::optional<std::string> why =
                game::whyNotReplayable(*replayed, game::kGameVersion, checksum, engine.scenes())) {
            err << "tracklight: the recording is refused: " << *why << '\n';
            return 1;
        }
        tools::applyRecordedSettings(*replayed, engine.prefs());
    }
    game::BestRuns& bestRuns = engine.system<game::BestRuns>();
    if (!replayed) bestRuns.folder = o.dataDir / "replays";
    // The map's pasted run codes play in a game of their own, in a window beside this one.
    if (o.mode == Options::Mode::Window && !replayed) bestRuns.launchReplay = launchReplayWindow;
    bestRuns.gameVersion = game::kGameVersion;
    bestRuns.contentChecksum = checksum;
    tools::RunRecorder& recorder = engine.system<tools::RunRecorder>();
    recorder.start(std::string(game::kGameVersion), checksum, seed);
    std::optional<tools::RunReplay> replay;
    if (replayed) replay.emplace(engine, std::move(*replayed));
    applyServiceOptions(engine, o, err);
    RunMonitor monitor(engine);
    engine.system<game::PlayerInput>(); // the keys and the controller work from the first frame
    if (o.profile) engine.enableProfile();

    std::string start;
    if (!startScene(engine, o, start, err)) return 2;
    StoreWarning storeWarning(engine, err);
    storeWarning.check();

    tools::ScriptedInput scripted(engine, std::move(script));
    std::optional<tools::Autopilot> autopilot;
    if (o.autopilot) autopilot.emplace(engine);

    if (o.mode == Options::Mode::Window) {
        std::string error;
        std::optional<double> replayFrame;
        const auto beforeFrame = [&](double runSeconds) {
            if (replay) {
                replay->afterFrame(recorder);
                // The window closes once every recorded frame has been played.
                if (replay->finished()) engine.quit();
                replayFrame = replay->beforeFrame();
            }
            scripted.beforeFrame(runSeconds);
            if (autopilot) autopilot->beforeFrame();
            storeWarning.check();
        };
        // A replay steps each frame by its recorded time, whatever the window took.
        const auto replayTime = [&](double measured) { return replayFrame.value_or(measured); };
        if (tl::runWindowed(engine, std::move(window), error, beforeFrame,
                            replay ? std::function<double(double)>(replayTime) : nullptr) != 0) {
            err << "tracklight: " << error << '\n';
            return 1;
        }
        if (o.record) {
            if (const std::optional<tl::Recording> r = recorder.finish())
                if (!writeRecordingFile(*o.record, *r, err)) return 1;
        }
        if (o.profile) out << buildProfile(engine) << '\n';
        return 0;
    }
    // A picture is taken after --at seconds of game time; a run ends after --seconds of its own.
    const bool picture = o.mode == Options::Mode::Screenshot;
    const double limit = picture ? 1e9 : o.seconds.value_or(kDefaultHeadlessSeconds);
    bool resultJudged = false; // whether the open result scene has had its end-of-run check
    // A run started in a level is about that level and ends with its result; the autopilot
    // started anywhere else plays on from the result screens (the career) until --seconds.
    const bool endsAtResult = !autopilot || isLevelScene(start);
    engine.scenes().onSceneLoaded([&](tl::Scene&) { resultJudged = false; });
    // A picture's run plays on a screen of the picture's size, so that the display is laid out
    // (and driven) as it is drawn.
    if (picture) engine.system<tl::Input>().setScreenSize(o.width, o.height);
    tl::HeadlessHooks hooks;
    hooks.beforeFrame = [&](double runSeconds) -> std::optional<double> {
        if (picture && engine.time().time() + 1e-9 >= o.screenshotAt) return std::nullopt;
        double dt = o.dt;
        if (replay) {
            const std::optional<double> recorded = replay->beforeFrame();
            if (!recorded) return std::nullopt;
            dt = *recorded;
        }
        scripted.beforeFrame(runSeconds);
        if (autopilot) autopilot->beforeFrame();
        return dt;
    };
    hooks.afterFrame = [&](double runSeconds) {
        if (replay) replay->afterFrame(recorder);
        monitor.afterFrame();
        storeWarning.check();
        // One frame after a result scene has started, unless the script still has actions
        // waiting then: it may go on to press the result screen's buttons, and the run goes on.
        if (monitor.resultShown() && !picture && !resultJudged &&
            isResultScene(engine.scenes().active().name())) {
            resultJudged = true;
            // A replay plays every recorded frame: the run it repeats may have gone on.
            if (scripted.finished() && endsAtResult && !replay) return true;
        }
        return picture && runSeconds > o.screenshotAt + 3600.0; // game time frozen by a pause
    };
    const double runSeconds = tl::runHeadless(engine, o.dt, limit, hooks).runSeconds;
    double pictureMs = -1.0;
    if (picture) {
        if (o.noInterface)
            for (tl::Canvas* canvas : engine.findObjectsOfType<tl::Canvas>())
                canvas->gameObject().setActive(false);
        std::string error;
        tl::PixelImage image;
        const bool drawn =
            tl::renderOffscreen(engine, o.width, o.height, std::move(window), image, error);
        pictureMs = millisecondsSinceProcessStart();
        if (!drawn || !tl::writePng(image, o.screenshot, error)) {
            err << "tracklight: no screenshot: " << error << '\n';
            return 1;
        }
    }
    if (o.record) {
        if (const std::optional<tl::Recording> r = recorder.finish())
            if (!writeRecordingFile(*o.record, *r, err)) return 1;
    }
    if (o.report || o.profile)
        out << buildReport(engine,
                           RunInfo{start, runSeconds, autopilot ? autopilot->heldAtSignal() : "",
                                   pictureMs},
                           monitor)
            << '\n';
    out.flush();
    if (replay && replay->divergence()) {
        err << "tracklight: " << *replay->divergence() << '\n';
        return 1;
    }
    return 0;
}

// [SECTION] The content check

// The autopilot drives every level that passed the static checks, one process per run and as
// many at once as the machine has cores; true when every drive was a fair win.
bool runPlayCheck(const std::filesystem::path& dir, const tools::ContentCheckResult& checked,
                  std::ostream& out, std::ostream& err) {
    const std::filesystem::path binary = tools::ownExecutable();
    if (binary.empty()) {
        err << "tracklight: --play: the game's own executable cannot be found\n";
        return false;
    }
    // The cores this process may run on (taskset narrows them), else all the machine has.
    int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (cpu_set_t set; ::sched_getaffinity(0, sizeof set, &set) == 0)
        cores = std::max(1, CPU_COUNT(&set));
    out.flush();
    const std::vector<tools::PlayOutcome> outcomes =
        tools::playEveryLevel(binary, std::filesystem::absolute(dir), checked.playable, cores);
    int faults = 0;
    for (const tools::PlayOutcome& o : outcomes)
        if (const std::string fault = o.fault(); !fault.empty()) {
            err << fault << '\n';
            ++faults;
        }
    out << tools::playTable(outcomes);
    out << "play check: " << outcomes.size() << " drives of " << checked.playable.size()
        << " levels: " << (faults == 0 ? "no faults" : std::to_string(faults) + " faults") << '\n';
    return faults == 0 && !outcomes.empty();
}

int runContentCheck(const Options& o, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dir =
        o.contentDir.empty() ? content::dataDirectory() : o.contentDir;
    if (!std::filesystem::is_directory(dir)) {
        err << "tracklight: no data folder at " << dir.string() << '\n';
        return 2;
    }
    const tools::ContentCheckResult r = tools::checkContent(dir);
    for (const std::string& fault : r.faults)
        err << fault << '\n';
    out << "content check of " << dir.string() << ": " << r.routes << " routes, " << r.levels
        << " table entries, " << r.trains << " trains: "
        << (r.faults.empty() ? "no faults" : std::to_string(r.faults.size()) + " faults") << '\n';
    if (!o.playCheck) return r.faults.empty() ? 0 : 1;
    return runPlayCheck(dir, r, out, err) && r.faults.empty() ? 0 : 1;
}

} // namespace

// [SECTION] The command line

int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const ExtraScenes& extraScenes) {
    ParseResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        err << "tracklight: " << parsed.error << '\n' << usageText();
        return 2;
    }
    const Options& o = parsed.options;
    if (o.gameData) {
        // The data files are found through TRACKLIGHT_DATA (content::dataDirectory), which the
        // option sets for this process: one way in, whichever the player used.
        if (!std::filesystem::is_directory(*o.gameData)) {
            err << "tracklight: --data: no folder at " << o.gameData->string() << '\n';
            return 2;
        }
        ::setenv("TRACKLIGHT_DATA", o.gameData->c_str(), 1);
    }
    if (o.mode == Options::Mode::Prefs) return runPrefs(o, out, err);
    if (o.mode == Options::Mode::CheckContent) return runContentCheck(o, out, err);
    return runGame(o, out, err, extraScenes);
}

} // namespace app
