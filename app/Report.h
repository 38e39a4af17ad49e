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
    double runSeconds = 0.0; ///< frames × dt
};

/// The report as a single line of JSON. The level figures are those of the last level
/// controller, as the result screens read them; null before any level has run.
std::string buildReport(tl::Engine& engine, const RunInfo& run, const RunMonitor& monitor);

} // namespace app
