/*
 * Turns the program's argument words into one Options value and picks the run's random seed.
 * Parsing goes in stages: the two data folder options are lifted out of the list, then the first
 * word left may hand the rest to the prefs or content check form, and otherwise a loop reads the
 * game flags one by one. Checks between flags and the choice of mode come last, so the order of
 * flags does not affect them. The first problem ends parsing with a message in ParseResult::error,
 * and callers must test that before using the options, which may be half filled.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace app {

const char* usageText() {
    // Adjacent literals join into one static string, so the returned pointer stays valid for the
    // whole run and must not be freed.
    return "usage:\n"
           "  tracklight [--seed N] [--show-fps]  the game in a window\n"
           "  tracklight --headless [--scene NAME] [--seconds S] [--dt D] [--seed N] [--log] "
           "[--report]\n"
           "             [--profile] [--autopilot] [--actions FILE|-] [--common-url URL] "
           "[--menu-ad-url URL]\n"
           "             [--record FILE]\n"
           "  tracklight [--headless] (--replay FILE | --replay-code CODE) [--log] [--report]\n"
           "  tracklight --screenshot OUT.png [--scene NAME] [--at S] [--size WxH] "
           "[--no-interface]\n"
           "  tracklight prefs (get|get-int|get-array|has|list|set-int|set-text|set-array) [KEY] "
           "[VALUE]\n"
           "  tracklight --check-content [--play] [DATA-FOLDER]   check every route, train and "
           "table\n"
           "      file; with --play the autopilot then drives every level with the slowest and\n"
           "      the fastest train\n"
           "every form takes --data-dir DIR (where progress is kept) and --data DIR (the game's\n"
           "data files: routes, tables, pictures; TRACKLIGHT_DATA when not given)\n";
}

std::filesystem::path defaultDataDir() {
    // A variable that is set but empty counts as unset, hence the test of the first character as
    // well as the pointer. With neither variable usable, the fallback is relative to the current
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tracklight";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tracklight";
    return std::filesystem::path(".tracklight");
}

std::uint64_t runSeed(const Options& o, std::uint64_t clockSeed) {
    // The seed is an optional, so an explicit --seed 0 is honoured and not mistaken for a missing
    // one.
    if (o.seed) return *o.seed;
    return o.mode == Options::Mode::Window ? clockSeed : kFixedSeed;
}

std::uint64_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::random_device device;
    // The device's 32 bits land in the upper half and are mixed with the clock there; the lower
    // half is the clock alone. The cast must come before the shift, because shifting a 32-bit
    // value by 32 is undefined.
    return nanoseconds ^ (static_cast<std::uint64_t>(device()) << 32);
}

namespace {
bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// A plain decimal number ("12", "0.5", "1e-3"): no spaces, hexadecimal, infinities or NaN,
// which strtod would otherwise accept.
bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    // This only filters characters, so "1e" or "1-2" still gets through; the end pointer test
    // below refuses those, since strtod stops before the end of the word. The cast matters because
    // isdigit is undefined for negative char values.
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E' &&
            c != '+' && c != '-')
            return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // fail a good number. With it cleared, "1e999" is caught as ERANGE.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}
// Decimal digits only (strtoull would take leading spaces and a sign).
bool parseDigits(const std::string& text) {
    // all_of is true for an empty range, so the empty word has to be refused separately.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}
bool parseSeed(const std::string& text, std::uint64_t& out) {
    if (!parseDigits(text)) return false;
    char* end = nullptr;
    errno = 0;
    // The largest seed is 18446744073709551615; one more sets ERANGE and is refused instead of
    // being clamped to that maximum.
    out = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}
// WIDTHxHEIGHT, each 1 to 8192, digits only.
bool parseSize(const std::string& text, int& width, int& height) {
    // The split is at the first x: "1280x800" gives "1280" and "800", while "1x2x3" leaves "2x3",
    // which fails the digits test.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    // The limit of four digits keeps stoi from throwing on a huge number. It goes by length, so
    // "00800" is refused too, while "8193" passes here and fails the range test below.
    if (!parseDigits(w) || !parseDigits(h) || w.size() > 4 || h.size() > 4) return false;
    width = std::stoi(w);
    height = std::stoi(h);
    return width >= 1 && height >= 1 && width <= 8192 && height <= 8192;
}

// Ranges that keep every run finite: a day of game time, an hour before a picture, and frames
// of at least a millisecond.
constexpr double kMaxSeconds = 86400.0;
// The error messages in parseCommandLine spell these limits out as text, so a changed limit needs
// its message changed as well.
constexpr double kMaxScreenshotAt = 3600.0;
constexpr double kMinDt = 0.001;
} // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    bool headless = false;
    bool dataDirGiven = false;
    // Returns a copy of r with whatever was parsed so far; the non-empty error is the only mark of
    // failure.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };

    // `--data-dir DIR` may come anywhere, even among the prefs words: take it out first.
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return fail("--data needs the folder of the game's data files");
            // Stepping i past the value keeps it out of `rest`. The value is taken whatever it
            // looks like, and when the option is repeated the last one wins.
            o.gameData = args[++i];
        } else if (args[i] == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return fail("--data-dir needs a directory");
            o.dataDir = args[++i];
            dataDirGiven = true;
        } else {
            rest.push_back(args[i]);
        }
    }
    if (!dataDirGiven) o.dataDir = defaultDataDir();

    // Because the folder options are already gone, "--data-dir D prefs list" is recognised here
    // too. Returning before the flag loop lets a prefs value such as "-5" through untouched; the
    // number of words is checked later by runPrefsCommand.
    if (!rest.empty() && rest[0] == "prefs") {
        o.mode = Options::Mode::Prefs;
        o.prefsArgs.assign(rest.begin() + 1, rest.end());
        return r;
    }

    if (!rest.empty() && rest[0] == "--check-content") {
        o.mode = Options::Mode::CheckContent;
        std::vector<std::string> folders;
        for (std::size_t i = 1; i < rest.size(); ++i) {
            if (rest[i] == "--play")
                o.playCheck = true;
            else
                folders.push_back(rest[i]);
        }
        if (folders.size() > 1) return fail("--check-content takes at most one data folder");
        // Without a folder contentDir stays empty, which runContentCheck takes to mean the game's
        // usual data folder.
        if (!folders.empty()) o.contentDir = folders[0];
        return r;
    }

    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        // Takes the next word as the option's value by advancing the loop's own index, so the loop
        // does not read it again as a flag. Null means the words ran out. The pointer stays good
        // because `rest` no longer changes.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= rest.size()) return nullptr;
            (void)what;
            return &rest[++i];
        };
        if (a == "--headless") {
            headless = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--profile") {
            o.profile = true;
        } else if (a == "--screenshot") {
            const std::string* v = value("screenshot");
            if (!v || v->empty()) return fail("--screenshot needs the PNG file to write");
            o.screenshot = *v;
        } else if (a == "--at") {
            const std::string* v = value("at");
            if (!v || !parseDouble(*v, o.screenshotAt) || o.screenshotAt < 0 ||
                o.screenshotAt > kMaxScreenshotAt)
                return fail("--at needs a number of game seconds from 0 to 3600");
        } else if (a == "--size") {
            const std::string* v = value("size");
            // Parsed into locals first, so the default size in the options is only replaced by a
            // complete, valid pair.
            int w = 0, h = 0;
            if (!v || !parseSize(*v, w, h))
                return fail("--size needs WIDTHxHEIGHT in pixels, 1 to 8192 each (e.g. 1280x800)");
            o.width = w;
            o.height = h;
        } else if (a == "--no-interface") {
            o.noInterface = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--actions") {
            const std::string* v = value("actions");
            if (!v || v->empty()) return fail("--actions needs a file (or - for standard input)");
            o.actions = *v;
        } else if (a == "--record") {
            const std::string* v = value("record");
            if (!v || v->empty()) return fail("--record needs a file");
            o.record = *v;
        } else if (a == "--replay" || a == "--replay-code") {
            const std::string* v = value("replay");
            if (!v || v->empty())
                return fail(a == "--replay" ? "--replay needs a recording file"
                                            : "--replay-code needs a run code");
            // Covers a mix of the two forms as well as the same form given twice, where most other
            // options simply let the later value win. `a` still refers to the option word although
            // value() has moved the index, so the next line picks the right field.
            if (o.replay || o.replayCode) return fail("one replay at a time");
            (a == "--replay" ? o.replay : o.replayCode) = *v;
        } else if (a == "--scene") {
            const std::string* v = value("scene");
            if (!v || v->empty()) return fail("--scene needs a scene name");
            o.scene = *v;
        } else if (a == "--seconds") {
            const std::string* v = value("seconds");
            double s = 0;
            if (!v || !parseDouble(*v, s) || s < 0 || s > kMaxSeconds)
                return fail("--seconds needs a number of seconds from 0 to 86400");
            o.seconds = s;
        } else if (a == "--dt") {
            const std::string* v = value("dt");
            double d = 0;
            if (!v || !parseDouble(*v, d) || d < kMinDt || d > 1)
                return fail("--dt needs a frame time from 0.001 to 1 second");
            o.dt = d;
        } else if (a == "--common-url" || a == "--menu-ad-url") {
            const std::string* v = value("url");
            if (!v || !isWebAddress(*v)) return fail(a + " needs an http or https URL");
            (a == "--common-url" ? o.commonUrl : o.menuAdUrl) = *v;
        } else if (a == "--seed") {
            const std::string* v = value("seed");
            std::uint64_t seed = 0;
            if (!v || !parseSeed(*v, seed)) return fail("--seed needs a whole number, 0 or more");
            o.seed = seed;
        } else if (a == "--show-fps") {
            o.showFps = true;
        } else {
            return fail("unknown argument: " + a);
        }
    }
    // Tested after the loop so that the order of the flags does not matter. The scene and seed
    // come from the recording in runGame; --record is not in the list and may accompany a replay.
    if ((o.replay || o.replayCode) && (o.autopilot || o.actions || o.scene || o.seed))
        return fail("a replay plays the recorded input on the recorded level with its seed: "
                    "--autopilot, --actions, --scene and --seed do not go with it");
    // --screenshot wins over --headless when both are given. A replay has no mode of its own:
    // alone it plays in the window, with --headless it runs without one.
    o.mode = !o.screenshot.empty() ? Options::Mode::Screenshot
             : headless            ? Options::Mode::Headless
                                   : Options::Mode::Window;
    return r;
}

} // namespace app
