/*
 * Turns script text into a list of actions in time order, giving up at the first bad line.
 * parseActionScript splits each line at white space and hands the words to parseWords, which
 * checks them and fills in one Action. The problem text that comes back is the only signal between
 * the two: empty means the action is kept, anything else becomes the error with its line number.
 * Key, button and axis names are checked against the engine's own input names, so a misspelt one
 * fails here and not during the run.
 */
#include "tools/ActionScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/input/Input.h"

namespace tools {

namespace {

bool number(const std::string& word, double& out) {
    std::istringstream s(word);
    s >> out;
    // Reaching the end of the word proves that all of it was a number: "0.5" passes, while "0.5x"
    // stops at the x and is refused.
    return s && s.eof() && std::isfinite(out);
}

// Returns an empty string when the words make a good action.
std::string parseWords(const std::vector<std::string>& w, Action& a) {
    if (w.size() < 2) return "expected TIME NAME [ARG]";
    if (!number(w[0], a.time) || a.time < 0)
        return "the time must be a number of seconds, 0 or more";
    const std::string& name = w[1];
    // Counts the words after the time and the name: "3 tap 640 400" has four words, so n is 2.
    // Each branch must test this first, since the short-circuit is what keeps w[2] and beyond
    // within bounds.
    auto expectArgs = [&](std::size_t n) { return w.size() == 2 + n; };
    if (name == "throttle") {
        if (!expectArgs(1) || !number(w[2], a.value) || a.value < 0 || a.value > 1)
            return "throttle takes a value from 0 to 1";
        a.kind = Action::Kind::Throttle;
    } else if (name == "brake" || name == "door" || name == "camera") {
        if (!expectArgs(0)) return name + " takes no argument";
        a.kind = name == "brake"  ? Action::Kind::Brake
                 : name == "door" ? Action::Kind::Door
                                  : Action::Kind::Camera;
    } else if (name == "horn" || name == "pause") {
        if (!expectArgs(1) || (w[2] != "on" && w[2] != "off")) return name + " takes on or off";
        a.kind = name == "horn" ? Action::Kind::Horn : Action::Kind::Pause;
        a.on = w[2] == "on";
    } else if (name == "turn") {
        if (!expectArgs(1) || (w[2] != "left" && w[2] != "right" && w[2] != "none"))
            return "turn takes left, right or none";
        a.kind = Action::Kind::Turn;
        a.turn = w[2] == "left" ? -1 : w[2] == "right" ? 1 : 0;
    } else if (name == "click") {
        if (!expectArgs(1)) return "click takes the name of an object";
        a.kind = Action::Kind::Click;
        a.name = w[2];
    } else if (name == "tap") {
        if (!expectArgs(2) || !number(w[2], a.value) || !number(w[3], a.value2) || a.value < 0 ||
            a.value > 1280 || a.value2 < 0 || a.value2 > 800)
            return "tap takes X from 0 to 1280 and Y from 0 to 800 (the reference screen, from its "
                   "bottom-left corner)";
        a.kind = Action::Kind::Tap;
    } else if (name == "key" || name == "pad") {
        // The argument count is part of this flag, so w[3] below is read only when it exists.
        const bool known =
            expectArgs(2) && (name == "key" ? tl::keyFromName(w[2]).has_value()
                                            : tl::padButtonFromName(w[2]).has_value());
        if (!known || (w[3] != "down" && w[3] != "up"))
            return name + " takes a " +
                   (name == "key" ? "key name (W, Space, Up, Back...)"
                                  : "button name (A, B, X, Y, Start, DpadLeft...)") +
                   " and down or up";
        a.kind = name == "key" ? Action::Kind::Key : Action::Kind::Pad;
        a.name = w[2];
        a.on = w[3] == "down";
    } else if (name == "axis") {
        if (!expectArgs(2) || !tl::padAxisFromName(w[2]) || !number(w[3], a.value) ||
            a.value < -1 || a.value > 1)
            return "axis takes an axis name (RightTrigger, LeftTrigger, LeftX...) and a value from "
                   "-1 to 1";
        a.kind = Action::Kind::Axis;
        a.name = w[2];
    } else if (name == "back") {
        if (!expectArgs(0)) return "back takes no argument";
        a.kind = Action::Kind::Back;
    } else if (name == "touch") {
        // Read as a double to share the number check; the range is tested before the cast, and 2.5
        // is refused because it differs from its truncated 2.
        double finger = -1;
        if (!expectArgs(4) || !number(w[2], finger) || finger < 0 || finger > 9 ||
            finger != static_cast<int>(finger) ||
            (w[3] != "down" && w[3] != "move" && w[3] != "up") || !number(w[4], a.value) ||
            !number(w[5], a.value2) || a.value < 0 || a.value > 1280 || a.value2 < 0 ||
            a.value2 > 800)
            return "touch takes a finger from 0 to 9, down, move or up, and X from 0 to 1280 and Y "
                   "from 0 to 800";
        a.kind = Action::Kind::Touch;
        a.finger = static_cast<int>(finger);
        a.phase = w[3] == "down"   ? Action::Phase::Down
                  : w[3] == "move" ? Action::Phase::Move
                                   : Action::Phase::Up;
    } else {
        return "unknown action '" + name + "'";
    }
    return {};
}

} // namespace

bool parseActionScript(std::istream& in, ActionScript& out, std::string& error) {
    out.actions.clear();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++number;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // Only a first word starting with # makes a comment; after an action it would count as
        // extra arguments and fail the line.
        if (w.empty() || w[0][0] == '#') continue;
        Action a;
        a.line = number;
        if (std::string problem = parseWords(w, a); !problem.empty()) {
            // Actions read before the bad line stay in the output, not yet sorted, so a caller
            // must go by the return value.
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        out.actions.push_back(std::move(a));
    }
    // Lines may be written in any order. Equal times keep their file order, so a "down" and an
    // "up" at the same second are not swapped.
    std::stable_sort(out.actions.begin(), out.actions.end(),
                     [](const Action& a, const Action& b) { return a.time < b.time; });
    return true;
}

} // namespace tools
