#pragma once
/// The game's command line (see README): parsing into Options, with clear errors.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    enum class Mode { Window, Headless, Screenshot, Prefs, CheckContent };
    Mode mode = Mode::Window;
    std::optional<std::string> scene;      ///< --scene NAME; the build list's first scene otherwise
    std::optional<double> seconds;         ///< --seconds S of the run's own clock
    double dt = 1.0 / 60.0;                ///< --dt D: the headless frame time
    std::optional<std::uint64_t> seed;     ///< --seed N; see runSeed()
    bool showFps = false;                  ///< --show-fps: the frame-rate counter in levels
    bool log = false;                      ///< --log
    bool report = false;                   ///< --report
    bool profile = false;                  ///< --profile: frame phases and loads in the report
    bool autopilot = false;                ///< --autopilot
    std::optional<std::string> actions;    ///< --actions FILE, "-" for standard input
    std::optional<std::string> record;     ///< --record FILE: the run's level recording
    std::optional<std::string> replay;     ///< --replay FILE
    std::optional<std::string> replayCode; ///< --replay-code CODE
    std::string screenshot;                ///< --screenshot OUT.png
    double screenshotAt = 0.0;             ///< --at S: game seconds before the picture
    int width = 1280, height = 800;        ///< --size WxH
    bool noInterface = false;      ///< --no-interface: the picture without the screen interface
    std::filesystem::path dataDir; ///< --data-dir DIR, or the default location
    std::optional<std::string> commonUrl; ///< --common-url URL: the remote common document
    std::optional<std::string> menuAdUrl; ///< --menu-ad-url URL: the remote menu-ad document
    std::vector<std::string> prefsArgs;   ///< the words after `prefs`
    std::filesystem::path contentDir;     ///< --check-content [DIR]: the data folder checked
    bool playCheck = false; ///< --check-content --play: the autopilot drives every level too
    std::optional<std::filesystem::path> gameData; ///< --data DIR: routes, tables and pictures
};

struct ParseResult {
    Options options;
    std::string error; ///< empty when the arguments were good
};

/// Parses the arguments after the program name. `--data-dir` may stand anywhere.
ParseResult parseCommandLine(const std::vector<std::string>& args);

/// The seed used when a headless or screenshot run is given no --seed, so that their output
/// stays the same from one run to the next.
inline constexpr std::uint64_t kFixedSeed = 1;

/// The seed of the run's random numbers: --seed when given; otherwise `clockSeed` (taken from
/// the clock at start) in the window, so each start rolls its own weather, and kFixedSeed in
/// headless and screenshot runs.
std::uint64_t runSeed(const Options& o, std::uint64_t clockSeed);

/// A seed from the wall clock and the system's random device.
std::uint64_t clockSeed();

/// $XDG_DATA_HOME/tracklight, else ~/.local/share/tracklight.
std::filesystem::path defaultDataDir();

/// The usage text printed with argument errors.
const char* usageText();

} // namespace app
