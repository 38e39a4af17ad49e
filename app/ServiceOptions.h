#pragma once
/// The services' deployment settings for a run: `services.json` in the data directory, then
/// the command line's addresses over it.
#include <ostream>

namespace tl {
class Engine;
}

namespace app {

struct Options;

/// Fills the engine's service settings before the start scene loads. Faults of the settings
/// file go to `err` and leave the values they concern at their defaults; the run goes on.
void applyServiceOptions(tl::Engine& engine, const Options& options, std::ostream& err);

} // namespace app
