/*
 * Writes non-finite values as fixed words and passes the others to to_chars for the shortest
 * digits that read back as the same value.
 */
#include "game/core/Format.h"

#include <charconv>
#include <cmath>

namespace game {

std::string str(int value) {
    return std::to_string(value);
}

std::string str(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // The float overload matters: 0.1f prints as "0.1" here, but widened to double it would print
    // as "0.10000000149011612".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

std::string str(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

} // namespace game
