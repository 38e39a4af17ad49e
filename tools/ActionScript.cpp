#include "tools/ActionScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tools {

namespace {

bool number(const std::string& word, double& out) {
    std::istringstream s(word);
    s >> out;
    return s && s.eof() && std::isfinite(out);
}

// Returns an empty string when the words make a good action.
std::string parseWords(const std::vector<std::string>& w, Action& a) {
    if (w.size() < 2) return "expected TIME NAME [ARG]";
    if (!number(w[0], a.time) || a.time < 0) return "the time must be a number of seconds, 0 or more";
    const std::string& name = w[1];
    auto expectArgs = [&](std::size_t n) { return w.size() == 2 + n; };
    if (name == "throttle") {
        if (!expectArgs(1) || !number(w[2], a.value) || a.value < 0 || a.value > 1) return "throttle takes a value from 0 to 1";
        a.kind = Action::Kind::Throttle;
    } else if (name == "brake" || name == "door" || name == "camera") {
        if (!expectArgs(0)) return name + " takes no argument";
        a.kind = name == "brake" ? Action::Kind::Brake : name == "door" ? Action::Kind::Door : Action::Kind::Camera;
    } else if (name == "horn" || name == "pause") {
        if (!expectArgs(1) || (w[2] != "on" && w[2] != "off")) return name + " takes on or off";
        a.kind = name == "horn" ? Action::Kind::Horn : Action::Kind::Pause;
        a.on = w[2] == "on";
    } else if (name == "turn") {
        if (!expectArgs(1) || (w[2] != "left" && w[2] != "right" && w[2] != "none")) return "turn takes left, right or none";
        a.kind = Action::Kind::Turn;
        a.turn = w[2] == "left" ? -1 : w[2] == "right" ? 1 : 0;
    } else if (name == "click") {
        if (!expectArgs(1)) return "click takes the name of an object";
        a.kind = Action::Kind::Click;
        a.name = w[2];
    } else if (name == "tap") {
        if (!expectArgs(2) || !number(w[2], a.value) || !number(w[3], a.value2) || a.value < 0 || a.value > 1280 ||
            a.value2 < 0 || a.value2 > 800)
            return "tap takes X from 0 to 1280 and Y from 0 to 800 (the reference screen, from its bottom-left corner)";
        a.kind = Action::Kind::Tap;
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
        ++number;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;
        Action a;
        a.line = number;
        if (std::string problem = parseWords(w, a); !problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        out.actions.push_back(std::move(a));
    }
    std::stable_sort(out.actions.begin(), out.actions.end(), [](const Action& a, const Action& b) { return a.time < b.time; });
    return true;
}

} // namespace tools
