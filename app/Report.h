#pragma once
/// The one-line JSON report of a headless run (--report).
#include <string>

namespace tl {
class Engine;
}

namespace app {

class RunMonitor;

struct RunInfo {
    std::string startScene;
    double runSeconds = 0.0;  ///< frames × dt
    std::string heldAtSignal; ///< the red signal the autopilot last stood before, if any
    /// A --screenshot run: milliseconds from the process's start to its picture drawn and
    /// read back (before the PNG is written); negative when not known.
    double pictureMs = -1.0;
};

/// The report as a single line of JSON. The level figures are those of the last level
/// controller, as the result screens read them; null before any level has run.
std::string buildReport(tl::Engine& engine, const RunInfo& run, const RunMonitor& monitor);

/// The frame profile as one line of JSON (also the report's "profile" member): frames, each
/// phase's and whole frames' P50 / P99 / max in milliseconds, the largest frame, the scene
/// loads, and the wall seconds spent in frames. "null" when profiling is off.
std::string buildProfile(tl::Engine& engine);

} // namespace app
