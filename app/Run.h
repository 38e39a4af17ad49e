#pragma once
/// Running the game from parsed options: windowed, headless, or the prefs command.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tl {
class SceneManager;
}

namespace app {

/// Adds scenes of the caller's own after the game's (for runs of the program in-process).
using ExtraScenes = std::function<void(tl::SceneManager&)>;

/// The whole program: parses the arguments (after the program name) and runs. Returns the exit
/// code: 0 success, 1 a run that could not be carried out, 2 bad arguments.
int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const ExtraScenes& extraScenes = {});

} // namespace app
