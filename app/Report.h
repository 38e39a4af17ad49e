#pragma once
/// The one-line JSON report of a headless run (--report).
#include <string>

namespace tl {
class Engine;
}

namespace app {

struct RunInfo {
    std::string startScene;
    double runSeconds = 0.0; ///< frames × dt
};

/// The report as a single line of JSON.
std::string buildReport(tl::Engine& engine, const RunInfo& run);

} // namespace app
