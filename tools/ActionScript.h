#pragma once
/// Scripted input for reproducible runs (--actions FILE): one action per line, `TIME NAME [ARG]`,
/// TIME in seconds of the run's own clock. Blank lines and lines starting with # are skipped.
#include <istream>
#include <string>
#include <vector>

namespace tools {

struct Action {
    enum class Kind { Throttle, Brake, Horn, Door, Camera, Turn, Pause, Click, Tap };
    double time = 0.0;
    Kind kind = Kind::Brake;
    double value = 0.0;   ///< throttle 0..1; tap x
    double value2 = 0.0;  ///< tap y
    bool on = false;      ///< horn on, pause on
    int turn = 0;         ///< -1 left, 0 none, 1 right
    std::string name;     ///< click: the object's name
    int line = 0;
};

struct ActionScript {
    std::vector<Action> actions; ///< in time order (stable for equal times)
};

/// Parses a script; on a malformed line returns false with "line N: ..." in `error`.
bool parseActionScript(std::istream& in, ActionScript& out, std::string& error);

} // namespace tools
