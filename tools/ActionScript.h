#pragma once
/// Scripted input for reproducible runs (--actions FILE): one action per line, `TIME NAME [ARG]`,
/// TIME in seconds of the run's own clock. Blank lines and lines starting with # are skipped.
/// `click NAME` presses the on-screen element of that name at its centre and `tap X Y` touches a
/// point of the 1280 × 800 reference screen (from its bottom-left corner), both through the
/// real input path, in whatever scene is open. The devices themselves: `key NAME down|up` (a key
/// of the keyboard, named as tl::keyName writes it: W, Space, Up, Back...), `pad BUTTON down|up`
/// and `axis NAME VALUE` (a game controller's button or axis, as tl::padButtonName and
/// tl::padAxisName write them), `back` (the device's back key pressed and released) and
/// `touch N down|move|up X Y` (finger N, 0 to 9, on the reference screen).
#include <istream>
#include <string>
#include <vector>

namespace tools {

struct Action {
    enum class Kind {
        Throttle,
        Brake,
        Horn,
        Door,
        Camera,
        Turn,
        Pause,
        Click,
        Tap,
        Key,
        Pad,
        Axis,
        Back,
        Touch
    };
    enum class Phase { Down, Move, Up };
    double time = 0.0;
    Kind kind = Kind::Brake;
    double value =
        0.0; ///< throttle 0..1; axis value; tap and touch x (reference pixels from the left)
    double value2 = 0.0;       ///< tap and touch y (reference pixels from the bottom)
    bool on = false;           ///< horn on, pause on, key and pad down
    int finger = 0;            ///< touch: the finger's number
    Phase phase = Phase::Down; ///< touch
    int turn = 0;              ///< -1 left, 0 none, 1 right
    std::string
        name; ///< click: the object's name; key, pad, axis: the key's, button's or axis's name
    int line = 0;
};

struct ActionScript {
    std::vector<Action> actions; ///< in time order (stable for equal times)
};

/// Parses a script; on a malformed line returns false with "line N: ..." in `error`.
bool parseActionScript(std::istream& in, ActionScript& out, std::string& error);

} // namespace tools
