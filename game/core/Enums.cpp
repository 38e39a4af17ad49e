/*
 * Turns enumerator values into text by using the number as an index into an array of names for
 * that type. This works because each enumeration counts up from 0 without gaps and its array lists
 * the names in the same order. A new or moved enumerator therefore needs the same change in its
 * array here.
 */
#include "game/core/Enums.h"

#include <array>

namespace game {

namespace {
template <std::size_t N, class E>
std::string_view pick(const std::array<std::string_view, N>& names, E value) {
    // A negative value becomes a huge index in this cast, so the one comparison below covers both
    // ends: a CamView of -1 or 5 gives "?".
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view{"?"};
}
} // namespace

std::string_view nameOf(Gamestate v) {
    // The stated size must match the enumeration: too many names do not compile, but too few leave
    // empty names at the end.
    static constexpr std::array<std::string_view, 4> n{"Active", "Paused", "LevelCompleted",
                                                       "LevelFailed"};
    return pick(n, v);
}
std::string_view nameOf(FailType v) {
    static constexpr std::array<std::string_view, 3> n{"TimeOut", "Crashed", "WrongStation"};
    return pick(n, v);
}
std::string_view nameOf(CamView v) {
    static constexpr std::array<std::string_view, 5> n{"EndCam", "cabinView", "TrackView",
                                                       "DriveView", "FreeOrbit"};
    return pick(n, v);
}
std::string_view nameOf(HelpType v) {
    static constexpr std::array<std::string_view, 8> n{"Swipe",  "Brake",  "Camera", "turn",
                                                       "combo1", "combo2", "HornXP", "Signal"};
    return pick(n, v);
}
std::string_view nameOf(PageType v) {
    static constexpr std::array<std::string_view, 7> n{"Menu", "LvlSelection", "Upgrade", "InGame",
                                                       "LC",   "LF",           "PreLF"};
    return pick(n, v);
}
std::string_view nameOf(GameCategory v) {
    static constexpr std::array<std::string_view, 8> n{"Driving", "Simulation", "Action", "Racing",
                                                       "Casual",  "Tapping",    "Match3", "Other"};
    return pick(n, v);
}
std::string_view nameOf(RewardDescType v) {
    static constexpr std::array<std::string_view, 6> n{"WelcomeGift", "WatchVideo",   "Sharing",
                                                       "Rating",      "Notification", "Other"};
    return pick(n, v);
}

} // namespace game
