#pragma once
/// Numbers in log lines and labels, written the way the game's texts expect: whole numbers
/// without a fraction, others in their shortest exact form ("20", "118.4").
#include <string>

namespace game {

std::string str(int value);
std::string str(float value);
std::string str(double value);
inline std::string str(bool value) {
    return value ? "True" : "False";
}

} // namespace game
